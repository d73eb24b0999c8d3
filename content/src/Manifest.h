// The package manifest (content/manifest.txt): one entry a line, "<kind> <name> [<atlas>]", '#' comments.
// Kinds: frame (an atlas frame; atlas main0, main1, tutorial or image = every images/image_<locale>),
// file (written by the generator), sound (mp3, made by the sound target), strings (string table), font.
// Header-only so that the generator and the package test read it the same way.
#pragma once

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace content {

struct ManifestEntry {
    std::string kind;
    std::string name;
    std::string atlas;  // frames only
    int line = 0;
};

inline const std::vector<std::string>& packageLocales() {
    static const std::vector<std::string> locales{"en", "ja", "ko", "zh-tw"};
    return locales;
}

// Reads the manifest; throws std::runtime_error with the line number on a malformed line.
inline std::vector<ManifestEntry> readManifest(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot open the manifest " + path);
    std::vector<ManifestEntry> entries;
    std::string text;
    for (int line = 1; std::getline(in, text); ++line) {
        if (const auto hash = text.find('#'); hash != std::string::npos) text.erase(hash);
        std::istringstream fields(text);
        ManifestEntry e;
        e.line = line;
        if (!(fields >> e.kind)) continue;
        fields >> e.name >> e.atlas;
        const bool isFrame = e.kind == "frame";
        const bool known =
            isFrame || e.kind == "file" || e.kind == "sound" || e.kind == "strings" || e.kind == "font";
        if (!known || e.name.empty() || isFrame == e.atlas.empty())
            throw std::runtime_error(path + ":" + std::to_string(line) +
                                     ": expected '<kind> <name> [<atlas>]'");
        entries.push_back(std::move(e));
    }
    return entries;
}

// The atlas files that hold a frame of the given atlas name ("image" expands to one per locale).
inline std::vector<std::string> atlasFilesFor(const std::string& atlas) {
    if (atlas != "image") return {"images/" + atlas};
    std::vector<std::string> files;
    for (const auto& locale : packageLocales()) files.push_back("images/image_" + locale);
    return files;
}

}  // namespace content
