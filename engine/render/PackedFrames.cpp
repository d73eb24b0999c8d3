// Atlas frames packed with zlib as their rows arrive (libpng a row at a time, or a decoded picture), and
// unpacked into textures.
#include "engine/render/PackedFrames.h"

#include <SDL.h>
#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <deque>
#include <map>
#include <set>

#include "engine/render/ImageDecoding.h"
#include "engine/render/Texture2D.h"

namespace tk {

namespace {

constexpr Uint32 FRAME_FORMAT = SDL_PIXELFORMAT_ARGB8888;
constexpr int PACK_LEVEL = 1;  // zlib's fastest: an atlas packs in tens of milliseconds, to a fifth or less

struct FileCloser {
    void operator()(FILE* file) const { std::fclose(file); }
};

// Takes a picture's rows top to bottom and packs each region once its last row has come, keeping only the
// rows from the top of the highest region not yet packed.
class Packer {
  public:
    Packer(const std::vector<SDL_Rect>& regions, int width, int height) : width_(width) {
        const SDL_Rect picture{0, 0, width, height};
        for (const SDL_Rect& wanted : regions) {
            SDL_Rect clipped;
            if (!SDL_IntersectRect(&wanted, &picture, &clipped)) clipped = {0, 0, 0, 0};
            frames_.push_back({clipped, {}});
        }
        for (size_t i = 0; i < frames_.size(); ++i) {
            const SDL_Rect& r = frames_[i].region;
            if (r.w > 0) {
                byLastRow_.insert({r.y + r.h - 1, i});
                tops_.insert(r.y);
            }
        }
    }

    // Where the next row's ARGB pixels go.
    Uint32* nextRow() {
        rows_.emplace_back(size_t(width_));
        return rows_.back().data();
    }

    // Packs the regions that the row just written completes and lets go of the rows none still needs.
    bool rowDone() {
        const int row = firstRow_ + int(rows_.size()) - 1;
        while (!byLastRow_.empty() && byLastRow_.begin()->first == row) {
            const size_t index = byLastRow_.begin()->second;
            byLastRow_.erase(byLastRow_.begin());
            tops_.erase(tops_.find(frames_[index].region.y));
            if (!pack(frames_[index])) return false;
        }
        const int keepFrom = tops_.empty() ? row + 1 : *tops_.begin();
        while (firstRow_ < keepFrom && !rows_.empty()) {
            rows_.pop_front();
            ++firstRow_;
        }
        return true;
    }

    // The packed frames, once every region is packed.
    bool finished() const { return byLastRow_.empty(); }
    std::vector<PackedFrames::Frame> take() { return std::move(frames_); }

  private:
    bool pack(PackedFrames::Frame& frame) {
        const SDL_Rect& r = frame.region;
        std::vector<Uint32> pixels(size_t(r.w) * size_t(r.h));
        for (int y = 0; y < r.h; ++y)
            std::copy_n(rows_[size_t(r.y + y - firstRow_)].begin() + r.x, r.w,
                        pixels.begin() + ptrdiff_t(y) * r.w);
        const uLong bytes = uLong(pixels.size() * sizeof(Uint32));
        uLongf packedSize = compressBound(bytes);
        frame.packed.resize(packedSize);
        if (compress2(frame.packed.data(), &packedSize, reinterpret_cast<const Bytef*>(pixels.data()), bytes,
                      PACK_LEVEL) != Z_OK)
            return false;
        frame.packed.resize(packedSize);
        frame.packed.shrink_to_fit();
        return true;
    }

    int width_;
    std::vector<PackedFrames::Frame> frames_;
    std::multimap<int, size_t> byLastRow_;  // regions not yet packed, by their last row
    std::multiset<int> tops_;               // their first rows
    std::deque<std::vector<Uint32>> rows_;  // from firstRow_ on
    int firstRow_ = 0;
};

[[noreturn]] void pngFailed(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void pngWarned(png_structp, png_const_charp) {}

// Reads the rows of an 8-bit RGBA PNG that is not interlaced into `packer`, as ARGB; false for any other
// picture and for a damaged file. No C++ object lives across libpng's error jump.
bool readRgbaPngRows(FILE* file, int width, int height, Packer& packer) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, pngFailed, pngWarned);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    png_bytep volatile row = nullptr;  // volatile: set after setjmp, read after a jump
    volatile bool done = false;
    if (info && setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, file);
        png_read_info(png, info);
        if (png_get_bit_depth(png, info) == 8 && png_get_color_type(png, info) == PNG_COLOR_TYPE_RGB_ALPHA &&
            png_get_interlace_type(png, info) == PNG_INTERLACE_NONE &&
            png_get_image_width(png, info) == png_uint_32(width) &&
            png_get_image_height(png, info) == png_uint_32(height)) {
            row = static_cast<png_bytep>(png_malloc(png, png_get_rowbytes(png, info)));
            done = true;
            for (int y = 0; y < height && done; ++y) {
                png_read_row(png, row, nullptr);
                SDL_ConvertPixels(width, 1, SDL_PIXELFORMAT_RGBA32, row, width * 4, FRAME_FORMAT,
                                  packer.nextRow(), width * 4);
                done = packer.rowDone();
            }
        }
    } else {
        done = false;
    }
    if (row) png_free(png, static_cast<png_bytep>(row));
    png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    return done;
}

}  // namespace

std::shared_ptr<PackedFrames> PackedFrames::packFile(const std::string& path,
                                                     const std::vector<SDL_Rect>& regions) {
    int width = 0, height = 0;
    if (rgbaPngSize(path, width, height)) {
        const std::unique_ptr<FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
        Packer packer(regions, width, height);
        if (file && readRgbaPngRows(file.get(), width, height, packer) && packer.finished())
            return std::shared_ptr<PackedFrames>(new PackedFrames(packer.take()));
    }
    // Any other picture (or a damaged one, which fails again here): decoded whole, then packed.
    SurfacePtr decoded = decodeImageFile(path);
    if (!decoded) return nullptr;
    const SurfacePtr argb(SDL_ConvertSurfaceFormat(decoded.get(), FRAME_FORMAT, 0));
    decoded.reset();
    if (!argb || SDL_MUSTLOCK(argb.get())) return nullptr;
    Packer packer(regions, argb->w, argb->h);
    for (int y = 0; y < argb->h; ++y) {
        const auto* from = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) +
                                                           ptrdiff_t(y) * argb->pitch);
        std::copy_n(from, argb->w, packer.nextRow());
        if (!packer.rowDone()) return nullptr;
    }
    if (!packer.finished()) return nullptr;
    return std::shared_ptr<PackedFrames>(new PackedFrames(packer.take()));
}

std::shared_ptr<Texture2D> PackedFrames::unpack(SDL_Renderer* renderer, size_t index) const {
    const Frame& frame = frames_.at(index);
    const SDL_Rect& r = frame.region;
    if (r.w <= 0 || r.h <= 0) return nullptr;
    const uLongf size = uLongf(size_t(r.w) * size_t(r.h) * sizeof(Uint32));
    const auto unpackInto = [&](void* into) {
        uLongf bytes = size;
        return uncompress(static_cast<Bytef*>(into), &bytes, frame.packed.data(),
                          uLong(frame.packed.size())) == Z_OK &&
               bytes == size;
    };
    // On the software renderer the frame is unpacked straight into a texture whose texels the renderer may
    // read (its own turned copies need that), with no copy in between.
    if (std::shared_ptr<Texture2D> texture = Texture2D::createToFill(renderer, r.w, r.h, true)) {
        void* texels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(texture->sdlTexture(), nullptr, &texels, &pitch) != 0) return nullptr;
        const bool unpacked = pitch == r.w * 4 && unpackInto(texels);
        SDL_UnlockTexture(texture->sdlTexture());
        if (unpacked) return texture;
    }
    std::vector<Uint32> pixels(size_t(r.w) * size_t(r.h));
    if (!unpackInto(pixels.data())) return nullptr;
    const SurfacePtr surface(
        SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), r.w, r.h, 32, r.w * 4, FRAME_FORMAT));
    return Texture2D::createFromSurface(renderer, surface.get());
}

}  // namespace tk
