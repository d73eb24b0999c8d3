// Derived textures: found by what they are made of, dropped when undrawn for a while or when room is
// needed, least recently drawn first.
#include "engine/render/DerivedTextures.h"

#include "engine/render/Texture2D.h"

namespace tk {

// Needs a loaded texture, since the pointer isn't tested. The widening cast comes first so that
// the product is computed as long long.
long long DerivedTextures::pixelsOf(const Kept& kept) {
    return (long long)kept.texture->pixelsWide() * kept.texture->pixelsHigh();
}

SDL_Texture* DerivedTextures::find(const Key& key) {
    auto it = kept_.find(key);
    if (it == kept_.end()) return nullptr;
    it->second.lastDrawn = frame_;
    return it->second.texture->sdlTexture();
}

SDL_Texture* DerivedTextures::keep(const Key& key, std::shared_ptr<Texture2D> texture) {
    const Kept made{std::move(texture), frame_};
    // `made` is measured before it joins the map. With 700000 pixels kept and 100000 arriving,
    // entries go until at most 650000 remain. An empty map ends the loop too.
    while (!kept_.empty() && pixels_ + pixelsOf(made) > MAX_PIXELS) {
        auto oldest = kept_.begin();
        for (auto it = kept_.begin(); it != kept_.end(); ++it)
            if (it->second.lastDrawn < oldest->second.lastDrawn) oldest = it;
        pixels_ -= pixelsOf(oldest->second);
        kept_.erase(oldest);
    }
    pixels_ += pixelsOf(made);
    Kept& kept = kept_[key];
    // Replacing an entry that survived the loop takes its old pixels off the total; a new entry
    // has no texture yet.
    if (kept.texture) pixels_ -= pixelsOf(kept);
    kept = made;
    return kept.texture->sdlTexture();
}

void DerivedTextures::nextFrame() {
    ++frame_;
    for (auto it = kept_.begin(); it != kept_.end();) {
        // Drawn in frame 10, a texture survives frame 100 and goes in frame 101.
        if (frame_ - it->second.lastDrawn <= FRAMES_KEPT) {
            ++it;
            continue;
        }
        pixels_ -= pixelsOf(it->second);
        it = kept_.erase(it);
    }
}

void DerivedTextures::clear() {
    kept_.clear();
    pixels_ = 0;
}

}  // namespace tk
