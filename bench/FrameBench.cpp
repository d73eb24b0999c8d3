// Frame cost of a play-screen-like scene (60 atlas sprites, some turned in the atlas, rotated, scaled or
// tinted, and 20 labels) through the engine in the headless renderer, against the floor (the least SDL
// work that draws the same: one copy per sprite or label from copies made before the frames); and the
// engine's frame under a full-screen stencil clip.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "FloorCopies.h"
#include "engine/Director.h"
#include "engine/render/ClippingNode.h"
#include "engine/render/FontRegistry.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/sdl/HeadlessDisplay.h"

using namespace tk;

namespace {

constexpr int kWidth = 768, kHeight = 1024, kSprites = 60, kLabels = 20, kFrameSide = 64;
constexpr const char* kFont = "bench-sans";

// One thing to draw, described in plain terms shared by both paths.
struct Item {
    int frame;  // atlas frame, or -1 for a label
    int label;
    Vec2 position;
    float scale, rotation;
    Color3B tint;
};

struct Setup {
    std::unique_ptr<HeadlessDisplay> display;
    std::shared_ptr<Texture2D> atlas;
    std::vector<SpriteFrame*> frames;  // retained
    std::vector<std::shared_ptr<Texture2D>> labelTextures;
    std::vector<Item> items;

    Setup() {
        FontRegistry::getInstance().registerFont(
            kFont, {"/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Regular.ttf"});
        display = HeadlessDisplay::create(kWidth, kHeight);
        TextureCache::getInstance().setRenderer(display->renderer().sdlRenderer());
        // 4 x 2 atlas of 64 x 64 frames; the last two are stored turned by 90 degrees.
        SDL_Surface* surface =
            SDL_CreateRGBSurfaceWithFormat(0, 4 * kFrameSide, 2 * kFrameSide, 32, SDL_PIXELFORMAT_ARGB8888);
        for (int i = 0; i < 8; ++i) {
            SDL_Rect r{(i % 4) * kFrameSide + 4, (i / 4) * kFrameSide + 4, kFrameSide - 8, kFrameSide - 8};
            SDL_FillRect(surface, &r,
                         SDL_MapRGBA(surface->format, Uint8(40 + 25 * i), Uint8(200 - 20 * i), 120, 255));
        }
        atlas = Texture2D::createFromSurface(display->renderer().sdlRenderer(), surface);
        SDL_FreeSurface(surface);
        for (int i = 0; i < 8; ++i) {
            Rect rect{float((i % 4) * kFrameSide), float((i / 4) * kFrameSide), float(kFrameSide),
                      float(kFrameSide)};
            SpriteFrame* frame = SpriteFrame::create(atlas, rect, i >= 6);
            frame->retain();
            frames.push_back(frame);
        }
        for (int i = 0; i < kSprites; ++i) {
            Vec2 at{float(70 + (i % 6) * 125), float(160 + (i / 6) * 80)};
            float scale = i % 4 == 0 ? 1.4f : 1.0f;
            float rotation = i % 3 == 0 ? float(15 * (i % 7)) : 0;
            Color3B tint = i % 3 == 1 ? Color3B(231, 96, 78) : Color3B::WHITE;
            items.push_back({i % 8, -1, at, scale, rotation, tint});
        }
        for (int i = 0; i < kLabels; ++i) {
            TextStyle style;
            style.fontName = kFont;
            style.pixelSize = 24;
            std::string text = "Score " + std::to_string(1000 + i * 37);
            SDL_Surface* glyphs = renderTextSurface(text, style);
            labelTextures.push_back(Texture2D::createFromSurface(display->renderer().sdlRenderer(), glyphs));
            SDL_FreeSurface(glyphs);
            items.push_back({-1,
                             i,
                             {float(120 + (i % 4) * 170), float(60 + (i / 4) * 190)},
                             1,
                             0,
                             Color3B(255, 251, 205)});
        }
    }
    ~Setup() {
        for (SpriteFrame* f : frames) f->release();
        Director::reset();
        TextureCache::getInstance().removeAllTextures();
        TextureCache::getInstance().setRenderer(nullptr);
    }
};

Scene* buildScene(Setup& setup) {
    Scene* scene = Scene::create();
    for (const Item& item : setup.items) {
        Node* node;
        if (item.frame >= 0) {
            node = Sprite::createWithSpriteFrame(setup.frames[size_t(item.frame)]);
        } else {
            std::string text = "Score " + std::to_string(1000 + item.label * 37);
            node = Label::createWithSystemFont(text, kFont, 24);
        }
        node->setPosition(item.position);
        node->setScale(item.scale);
        node->setRotation(item.rotation);
        node->setColor(item.tint);
        scene->addChild(node);
    }
    return scene;
}

// The scene's sprites under a screen-wide dimmer with a hole where a disc stands (the tutorial's spotlight):
// a stencil clip over the whole output.
void addSpotlight(Setup& setup, Scene* scene) {
    Sprite* disc = Sprite::createWithSpriteFrame(setup.frames[0]);
    disc->setPosition(kWidth / 2.0f, kHeight / 2.0f);
    disc->setScale(3);
    ClippingNode* spotlight = ClippingNode::create(disc);
    spotlight->setInverted(true);
    spotlight->addChild(LayerColor::create(Color4B(0, 0, 0, 150)));
    scene->addChild(spotlight);
}

// Puts the scene (with the spotlight when asked) on the director, drawing into the setup's display.
Renderer& runEngine(Setup& setup, bool spotlight) {
    Director* director = Director::getInstance();
    director->setFrameSize(kWidth, kHeight);
    director->setDesignResolutionSize(kWidth, kHeight, ResolutionPolicy::NO_BORDER);
    Renderer& renderer = setup.display->renderer();
    director->setRenderer(&renderer);
    renderer.setView(director->getDesignScale(), director->getVisibleOrigin(),
                     {0, 0, float(kWidth), float(kHeight)});
    Scene* scene = buildScene(setup);
    if (spotlight) addSpotlight(setup, scene);
    director->runWithScene(scene);
    return renderer;
}

void engineFrame(Renderer& renderer) {
    renderer.beginFrame();
    Director::getInstance()->mainLoop(1.0f / 30);
    renderer.endFrame();
}

// Arg 1: with the spotlight.
void BM_FrameEngine(benchmark::State& state) {
    Setup setup;
    Renderer& renderer = runEngine(setup, state.range(0) != 0);
    for (auto _ : state) engineFrame(renderer);
    state.counters["draw_calls"] = renderer.drawCalls();
}

// The floor: the least SDL work that draws what the engine's frame draws. What does not change between
// frames is made once, before the frames: each upright scaled or tinted item a copy at its size and tint
// (drawn pixel for pixel), each turned one its region at its size (tinted as it is turned). A frame is then
// one copy per item.
void BM_FrameDirectSdl(benchmark::State& state) {
    Setup setup;
    SDL_Renderer* sdl = setup.display->renderer().sdlRenderer();
    struct Draw {
        SDL_Texture* texture;
        SDL_Rect source;
        SDL_FRect target;
        double angle;
        Color3B tint;  // applied as it is drawn
    };
    std::vector<Draw> draws;
    std::vector<SDL_Texture*> made;
    for (const Item& item : setup.items) {
        const Texture2D& texture = item.frame >= 0 ? *setup.atlas : *setup.labelTextures[size_t(item.label)];
        SDL_Rect source{0, 0, texture.pixelsWide(), texture.pixelsHigh()};
        double angle = item.rotation;
        if (item.frame >= 0) {
            const SpriteFrame& frame = *setup.frames[size_t(item.frame)];
            source = {int(frame.getRect().origin.x), int(frame.getRect().origin.y), kFrameSide, kFrameSide};
            if (frame.isRotated()) angle -= 90;
        }
        const float w = float(source.w) * item.scale, h = float(source.h) * item.scale;
        SDL_FRect target{item.position.x - w / 2, float(kHeight) - item.position.y - h / 2, w, h};
        Draw draw{texture.sdlTexture(), source, target, angle, item.tint};
        const bool scaled = int(w) != source.w || int(h) != source.h, tinted = !(item.tint == Color3B::WHITE);
        if (angle == 0) {
            auto whole = [](float v) { return std::floor(v + 0.5f); };
            draw.target = {whole(target.x), whole(target.y), whole(w), whole(h)};
            if (scaled || tinted) {
                draw.texture =
                    floorCopy(sdl, draw.texture, source, int(draw.target.w), int(draw.target.h), item.tint);
                draw.source = {0, 0, int(draw.target.w), int(draw.target.h)};
                draw.tint = Color3B::WHITE;
                made.push_back(draw.texture);
            }
        } else {
            draw.texture = floorCopy(sdl, draw.texture, source, int(w), int(h), Color3B::WHITE);
            draw.source = {0, 0, int(w), int(h)};
            made.push_back(draw.texture);
        }
        draws.push_back(draw);
    }
    for (auto _ : state) {
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
        SDL_RenderClear(sdl);
        for (const Draw& draw : draws) {
            SDL_SetTextureColorMod(draw.texture, draw.tint.r, draw.tint.g, draw.tint.b);
            if (draw.angle == 0) {
                SDL_RenderCopyF(sdl, draw.texture, &draw.source, &draw.target);
            } else {
                SDL_RenderCopyExF(sdl, draw.texture, &draw.source, &draw.target, draw.angle, nullptr,
                                  SDL_FLIP_NONE);
            }
        }
        SDL_RenderFlush(sdl);
    }
    for (SDL_Texture* texture : made) SDL_DestroyTexture(texture);
    // What it leaves out: the pixels where its frame differs from the engine's.
    const std::vector<uint32_t> floor = setup.display->pixels();
    engineFrame(runEngine(setup, false));
    const std::vector<uint32_t> engine = setup.display->pixels();
    long differing = 0;
    for (size_t i = 0; i < floor.size() && i < engine.size(); ++i) differing += floor[i] != engine[i];
    state.counters["pixels_unlike_engine"] = double(differing);
}

}  // namespace

BENCHMARK(BM_FrameEngine)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameDirectSdl)->Unit(benchmark::kMicrosecond);
