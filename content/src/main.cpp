// tessark_content: renders every registered picture, packs the atlases, bakes the bitmap fonts and particles,
// copies the fonts, checks the result against the manifest and writes contact sheets for review.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "Atlas.h"
#include "BitmapFont.h"
#include "CardPreview.h"
#include "ContactSheet.h"
#include "Draw.h"
#include "Manifest.h"
#include "Particles.h"
#include "Picture.h"
#include "StringSheet.h"

namespace fs = std::filesystem;
using namespace content;

namespace {

// Only out and manifest are required. An empty path in the other fields means that the step is
// left out.
struct Options {
    fs::path out, contact, manifest, fallbackFont, strings;
    std::vector<fs::path> fonts;
    bool strict = false;
};

const char* kUsage =
    "usage: tessark_content --out DIR --manifest FILE [--contact DIR] [--font FILE]... [--fallback-font PATH]"
    " [--strings DIR] [--strict]\n";

// Repeated --font options add up, while for the other options that take a value the last one wins.
// Unknown options are errors, so a typing mistake cannot silently drop a step.
Options parseOptions(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Advances the loop's own index, so the value is not parsed as an option afterwards: with
        // --out at index 1, the value is taken from 2 and the loop goes on at 3.
        auto value = [&]() -> fs::path {
            if (i + 1 >= argc) throw std::runtime_error(arg + " needs a value\n" + kUsage);
            return argv[++i];
        };
        if (arg == "--out")
            o.out = value();
        else if (arg == "--contact")
            o.contact = value();
        else if (arg == "--manifest")
            o.manifest = value();
        else if (arg == "--font")
            o.fonts.push_back(value());
        else if (arg == "--fallback-font")
            o.fallbackFont = value();
        else if (arg == "--strings")
            o.strings = value();
        else if (arg == "--strict")
            o.strict = true;
        else
            throw std::runtime_error("unknown option " + arg + "\n" + kUsage);
    }
    if (o.out.empty() || o.manifest.empty()) throw std::runtime_error(kUsage);
    return o;
}

// Renders one picture; the surface belongs to the caller.
cairo_surface_t* render(const PictureDef& def, const std::string& locale) {
    // Checked before any surface is created. Single files obey the same upper limit as atlas
    // frames.
    if (def.width <= 0 || def.height <= 0 || def.width > kMaxSheetSize || def.height > kMaxSheetSize)
        throw std::runtime_error("picture '" + def.name + "' has an impossible size " +
                                 std::to_string(def.width) + " x " + std::to_string(def.height));
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, def.width, def.height);
    cairo_t* cr = cairo_create(s);
    def.draw(cr, def.width, def.height, locale);
    // A cairo context keeps its first error and ignores later drawing, so one check after the
    // callback covers all its calls. The status has to be read before the context is destroyed.
    const cairo_status_t status = cairo_status(cr);
    cairo_destroy(cr);
    if (status != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("drawing '" + def.name + "' failed: " + cairo_status_to_string(status));
    // Finishes pending drawing, so that code reading the pixels directly sees the complete
    // picture.
    cairo_surface_flush(s);
    return s;
}

// A single file named "..._<locale>.png" shows words of that language.
std::string fileLocale(const std::string& name) {
    // The 5 counts the underscore and ".png". The strict comparison demands something before the
    // suffix: "title_en.png" has 12 characters against 7 and matches, while a bare "_en.png" has
    // exactly 7 and does not.
    for (const auto& locale : packageLocales())
        if (name.size() > locale.size() + 5 && name.ends_with("_" + locale + ".png")) return locale;
    return "";
}

using SheetMap = std::map<std::string, std::vector<RenderedPicture>>;  // atlas file base name -> pictures

// Renders the registry: atlas pictures grouped by atlas file, single files written at their path.
SheetMap renderAll(const fs::path& out, std::vector<RenderedPicture>& files, std::set<std::string>& written) {
    SheetMap sheets;
    // Keyed by atlas and name together, so the same name may appear in two atlases but not twice
    // in one.
    std::set<std::pair<std::string, std::string>> seen;
    for (const PictureDef& def : pictureRegistry()) {
        if (!seen.insert({def.atlas, def.name}).second)
            throw std::runtime_error("picture '" + def.name + "' is registered twice in atlas '" + def.atlas +
                                     "'");
        if (def.atlas.empty()) {
            // The surface stays alive after its PNG is written because the contact sheet of single
            // files needs it; freeAll releases it.
            cairo_surface_t* s = render(def, fileLocale(def.name));
            writePng(s, out / def.name);
            files.push_back({def.name, s});
            written.insert(def.name);
            continue;
        }
        if (def.atlas == "image") {
            // Drawn once per language under the same frame name, so one registered picture ends up
            // in image_en, image_ja and the other language sheets.
            for (const auto& locale : packageLocales())
                sheets["image_" + locale].push_back({def.name, render(def, locale)});
        } else if (def.atlas == "main0" || def.atlas == "main1" || def.atlas == "tutorial") {
            sheets[def.atlas].push_back({def.name, render(def, "")});
        } else {
            // Stops the run, since a misspelt atlas name would otherwise start a sheet of its own.
            throw std::runtime_error("picture '" + def.name + "' names an unknown atlas '" + def.atlas + "'");
        }
    }
    return sheets;
}

// Bakes two bitmap fonts, copies the font files given on the command line and notes the fallback
// face. Each result is recorded under its package path for checkManifest.
void writeFonts(const Options& o, std::set<std::string>& written) {
    const fs::path dir = o.out / "fonts";
    fs::create_directories(dir);
    writeBitmapFont(
        dir, "corporate-logo2",
        {.pixelSize = 60, .outlineWidth = 6, .fillTop = palette::white, .fillBottom = palette::goldLight});
    writeBitmapFont(dir,
                    "corporate-logo3",  // card values: condensed, so that four digits fit the value plate
                    {.family = "Roboto Condensed Bold",
                     .pixelSize = 37,
                     .outlineWidth = 4,
                     .fillTop = palette::white,
                     .fillBottom = rgb(0xDDDDDD)});
    // Each baked font is recorded as two files, a .fnt and a .png, for example
    // "fonts/corporate-logo2.fnt".
    for (const char* name : {"corporate-logo2", "corporate-logo3"})
        for (const char* ext : {".fnt", ".png"}) written.insert(std::string("fonts/") + name + ext);
    for (const fs::path& font : o.fonts) {
        // Only the file name is kept, and overwriting lets the tool run again over an existing
        // package. A failed copy throws and ends the run.
        fs::copy_file(font, dir / font.filename(), fs::copy_options::overwrite_existing);
        written.insert("fonts/" + font.filename().string());
    }
    if (!o.fallbackFont.empty()) {
        // The CJK face is too big to copy: the package records where the system keeps it.
        std::ofstream(dir / "fallback.txt", std::ios::binary) << o.fallbackFont.string() << "\n";
        written.insert("fonts/fallback.txt");
    }
}

// Compares the manifest with what was produced; returns the problems found.
std::vector<std::string> checkManifest(const Options& o, const std::set<std::string>& written) {
    // The check runs both ways: first what the manifest lists but the run did not produce, then
    // what was registered but is not listed.
    std::set<std::pair<std::string, std::string>> registered;  // (atlas, name)
    for (const PictureDef& def : pictureRegistry()) registered.insert({def.atlas, def.name});
    std::vector<std::string> problems;
    std::set<std::pair<std::string, std::string>> listed;
    for (const ManifestEntry& e : readManifest(o.manifest.string())) {
        if (e.kind == "frame") {
            listed.insert({e.atlas, e.name});
            if (!registered.count({e.atlas, e.name}))
                problems.push_back("frame " + e.name + " (atlas " + e.atlas + ") is not drawn");
        } else if (e.kind == "file" || e.kind == "font") {
            // Fonts and files are stored under an empty atlas, the same key that single-file
            // pictures have in the registry, so the second pass can match them.
            listed.insert({"", e.name});
            if (!written.count(e.name)) problems.push_back("file " + e.name + " was not written");
        }
    }
    // Covers registered pictures only. Atlas pages, fonts and particle files missing from the
    // manifest are not reported here.
    for (const auto& [atlas, name] : registered)
        if (!listed.count({atlas, name}))
            problems.push_back("picture " + name + (atlas.empty() ? "" : " (atlas " + atlas + ")") +
                               " is drawn but not in the manifest");
    return problems;
}

// Releases the surfaces but leaves the pointers in the lists, so it may run only once and the
// pictures must not be used afterwards.
void freeAll(SheetMap& sheets, std::vector<RenderedPicture>& files) {
    for (auto& [name, pictures] : sheets)
        for (auto& p : pictures) cairo_surface_destroy(p.surface);
    for (auto& p : files) cairo_surface_destroy(p.surface);
}

}  // namespace

int main(int argc, char** argv) {
    const auto start = std::chrono::steady_clock::now();
    try {
        const Options o = parseOptions(argc, argv);
        // Has to come first, because renderAll writes single pictures and writeAtlas writes its
        // pages into this folder.
        fs::create_directories(o.out / "images");
        std::vector<RenderedPicture> files;
        std::set<std::string> written;  // package paths produced by this run
        // Holds every rendered surface until freeAll; atlas packing, contact sheets and the card
        // preview all draw on the same pictures.
        SheetMap sheets = renderAll(o.out, files, written);
        for (const auto& [base, pictures] : sheets) {
            const PackedSheet packed = packSheet(base, pictures);
            cairo_surface_t* page = writeAtlas(o.out / "images", base, pictures, packed);
            // The returned page belongs to this loop and is not needed once the atlas is written.
            cairo_surface_destroy(page);
            written.insert("images/" + base + ".png");
            written.insert("images/" + base + ".plist");
            std::printf("tessark_content: atlas %s: %zu frames on %d x %d\n", base.c_str(), pictures.size(),
                        packed.width, packed.height);
        }
        writeFonts(o, written);
        for (const std::string& path : writeParticles(o.out)) written.insert(path);
        // Review output must come before freeAll, as it reads the rendered surfaces. The string
        // sheets go to the contact folder too, so --strings has no effect without --contact.
        if (!o.contact.empty()) {
            for (const auto& [base, pictures] : sheets)
                writeContactSheet(o.contact / (base + ".png"), base, pictures);
            writeContactSheet(o.contact / "files.png", "single files", files);
            // The preview is built from the main0 pictures, and at() would throw if none were
            // registered.
            if (sheets.count("main0")) writeCardPreview(o.contact / "cards.png", sheets.at("main0"));
            if (!o.strings.empty()) writeStringSheets(o.strings, o.contact);
        }
        freeAll(sheets, files);

        // Runs last, when the set of written paths is complete.
        const std::vector<std::string> problems = checkManifest(o, written);
        for (const auto& p : problems)
            std::fprintf(stderr, "tessark_content: %s: %s\n", o.strict ? "error" : "warning", p.c_str());
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf("tessark_content: %zu pictures, %zu problems, %.2f s\n", pictureRegistry().size(),
                    problems.size(), seconds);
        // Manifest problems fail the run only with --strict; otherwise they are printed as
        // warnings and the exit code stays 0.
        return (o.strict && !problems.empty()) ? 1 : 0;
    } catch (const std::exception& e) {
        // Exceptions from any step end up here, including the usage text for bad options, and give
        // exit code 1 with or without --strict.
        std::fprintf(stderr, "tessark_content: error: %s\n", e.what());
        return 1;
    }
}
