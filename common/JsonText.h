// Reading JSON text that comes from outside (files, server answers, requests) without exceptions: the
// reader throws on a number beyond double's range ("1e999"), which no caller of a parser expects.
#pragma once

#include <picojson.h>

#include <algorithm>
#include <exception>
#include <string>

namespace tessark {

// True when `text` is one well-formed JSON value, with nothing but white space after it, then held in
// `out`; false otherwise (`out` is then null).
inline bool parseJson(const std::string& text, picojson::value& out) {
    try {
        std::string error;
        const auto end = picojson::parse(out, text.begin(), text.end(), &error);
        if (error.empty() && std::all_of(end, text.end(), [](char c) {
                return c == ' ' || c == '\t' || c == '\n' || c == '\r';
            }))
            return true;
    } catch (const std::exception&) {
    }
    out = picojson::value();
    return false;
}

}  // namespace tessark
