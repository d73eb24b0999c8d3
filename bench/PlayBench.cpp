// Frame cost of the play screen with a full board in the headless renderer (clock step, scene walk and
// drawing of every node), against the floor: the same sprites' texture rectangles copied straight to the
// same SDL software renderer, with no scene graph; and of the tutorial's first swipe step, whose spotlight
// masks the whole screen. The idle cost: 10 s of the play screen with only the hint and the sparkle moving
// (and again under a window), drawn with damage tracking beside the same frames drawn whole.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <vector>

#include "DataManager.h"
#include "FloorCopies.h"
#include "Game.h"
#include "HeadlessGame.h"
#include "Tutorial.h"
#include "engine/Director.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace {

// A running play scene on a 768 x 1024 headless output, with a resumed full board and no animation left.
class PlayScreen {
  public:
    PlayScreen() : directory_(freshDirectory()), game_(directory_.string() + "/") {
        DataManager::destroyInstance();
        DataManager* data = DataManager::getInstance();
        data->setTutorialState(23);
        data->clearBoard();
        for (int cell = 0; cell < 25; ++cell)
            data->addCardStruct(cell, static_cast<CardType>(cell % 3), 1 + cell % 7);
        data->setMoveNum(40);
        tk::Director::getInstance()->runWithScene(Game::scene());
        for (int i = 0; i < 30; ++i) frame(0.1f);  // deal and pop-ins done
    }
    // The tutorial instead: its board dealt, at the first swipe step (finger, spotlight and banner).
    struct TutorialSwipeStep {};
    explicit PlayScreen(TutorialSwipeStep) : PlayScreen() {
        DataManager* data = DataManager::getInstance();
        data->setTutorialState(3);
        Tutorial* tutorial = Tutorial::scene();
        tk::Director::getInstance()->replaceScene(tutorial);
        for (int i = 0; i < 30; ++i) frame(0.1f);  // the deal, then the next text window
        tutorial->removeChildByTag(Game::TAG_WINDOW);
        data->setTutorialState(5);
        tutorial->showContents();
        frame(0.1f);
    }
    ~PlayScreen() { std::filesystem::remove_all(directory_); }

    void frame(float dt) { game_.frame(dt); }
    tk::HeadlessDisplay& display() { return game_.display(); }

  private:
    static std::filesystem::path freshDirectory() {
        const std::filesystem::path directory = std::filesystem::temp_directory_path() / "tessark-play-bench";
        std::filesystem::remove_all(directory);
        std::filesystem::create_directories(directory);
        return directory;
    }

    std::filesystem::path directory_;
    HeadlessGame game_;
};

struct Quad {
    SDL_Texture* texture;
    SDL_Rect source;
    SDL_FRect target;
};

// The visible textured sprites of the scene, each as one texture copy at its screen box.
void collectQuads(tk::Node* node, std::vector<Quad>& out) {
    if (!node->isVisible()) return;
    if (auto* sprite = dynamic_cast<tk::Sprite*>(node); sprite && sprite->getTexture()) {
        const tk::Rect r = sprite->getTextureRect();
        const tk::AffineTransform world = node->getNodeToWorldTransform();
        const tk::Size size = node->getContentSize();
        const tk::Vec2 a = world.apply({0, 0}), b = world.apply({size.width, size.height});
        out.push_back(
            {sprite->getTexture()->sdlTexture(),
             {int(r.origin.x), int(r.origin.y), int(r.size.width), int(r.size.height)},
             {std::fmin(a.x, b.x), 1024 - std::fmax(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)}});
    }
    for (tk::Node* child : node->getChildren()) collectQuads(child, out);
}

void BM_PlayScreenFrame(benchmark::State& state) {
    PlayScreen screen;
    for (auto _ : state) screen.frame(1.0f / 30);
    state.SetLabel("full 5x5 board, headless software renderer");
}
BENCHMARK(BM_PlayScreenFrame)->Unit(benchmark::kMillisecond);

void BM_TutorialSpotlightFrame(benchmark::State& state) {
    PlayScreen screen{PlayScreen::TutorialSwipeStep{}};
    for (auto _ : state) screen.frame(1.0f / 30);
    state.SetLabel("3x3 board under the spotlight, headless software renderer");
}
BENCHMARK(BM_TutorialSpotlightFrame)->Unit(benchmark::kMillisecond);

// One iteration is 10 s of game time at 30 frames a second. Arguments: damage tracking, window open. What
// a frame redraws depends on how many cards the hint blink scales (the movable ones, counted): this board
// has fewer than a fresh deal, whose window redraws several times as many pixels at the blink's peaks. It
// leaves out what a window adds to each frame drawn: the canvas shown in the window (its changed
// rectangles, shrunk to the window's size) and the music decoded meanwhile.
void BM_IdlePlayScreen(benchmark::State& state) {
    const bool damage = state.range(0) != 0, window = state.range(1) != 0;
    PlayScreen screen;
    tk::Renderer& renderer = screen.display().renderer();
    renderer.setDamageTracking(damage);
    if (window) dynamic_cast<Game*>(tk::Director::getInstance()->getRunningScene())->showMissionWindow();
    for (int i = 0; i < 30; ++i) screen.frame(1.0f / 30);  // the window has opened
    long long pixels = 0, frames = 0, quiet = 0;
    const long long composed = renderer.composedImagesMade();
    for (auto _ : state) {
        for (int i = 0; i < 300; ++i) {
            screen.frame(1.0f / 30);
            pixels += renderer.pixelsDrawn();
            quiet += renderer.pixelsDrawn() == 0;
            ++frames;
        }
    }
    state.counters["pixels_per_frame"] = double(pixels) / double(frames);
    state.counters["blinking_cards"] = double(DataManager::getInstance()->getBlinkCardGrids().size());
    state.counters["frames_drawing_nothing"] = double(quiet) / double(frames);
    state.counters["images_composed_per_10s"] =
        double(renderer.composedImagesMade() - composed) / double(state.iterations());
    state.SetLabel(std::string(damage ? "damage" : "whole") + (window ? ", window open" : ""));
}
BENCHMARK(BM_IdlePlayScreen)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMillisecond);

// The floor: the scene's visible sprites, each one copy of its texture region at its screen box (whole
// pixels), scaled once before the frames, those without alpha copied unblended. It leaves out what the
// engine draws beside sprites (labels, fills) and the sprites' tints, and draws each card's sprites where
// the engine draws the card as one composed image.
void BM_PlayScreenFloorSdlCopies(benchmark::State& state) {
    PlayScreen screen;
    std::vector<Quad> quads;
    collectQuads(tk::Director::getInstance()->getRunningScene(), quads);
    SDL_Renderer* sdl = screen.display().renderer().sdlRenderer();
    std::vector<SDL_Texture*> made, opaque;
    for (Quad& quad : quads) {
        auto whole = [](float v) { return std::floor(v + 0.5f); };
        SDL_FRect& t = quad.target;
        t = {whole(t.x), whole(t.y), whole(t.w), whole(t.h)};
        const int w = int(t.w), h = int(t.h);
        Uint32 format = SDL_PIXELFORMAT_UNKNOWN;
        SDL_QueryTexture(quad.texture, &format, nullptr, nullptr, nullptr);
        if (!SDL_ISPIXELFORMAT_ALPHA(format)) {
            SDL_SetTextureBlendMode(quad.texture, SDL_BLENDMODE_NONE);
            opaque.push_back(quad.texture);
        }
        if (w <= 0 || h <= 0 || (w == quad.source.w && h == quad.source.h)) continue;
        if (SDL_Texture* scaled = floorCopy(sdl, quad.texture, quad.source, w, h, tk::Color3B::WHITE)) {
            if (!SDL_ISPIXELFORMAT_ALPHA(format)) SDL_SetTextureBlendMode(scaled, SDL_BLENDMODE_NONE);
            made.push_back(scaled);
            quad = {scaled, {0, 0, w, h}, t};
        }
    }
    for (auto _ : state) {
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
        SDL_RenderClear(sdl);
        for (const Quad& quad : quads) SDL_RenderCopyF(sdl, quad.texture, &quad.source, &quad.target);
        SDL_RenderFlush(sdl);
    }
    for (SDL_Texture* texture : made) SDL_DestroyTexture(texture);
    for (SDL_Texture* texture : opaque) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);  // the cache's
    state.counters["sprites"] = double(quads.size());
}
BENCHMARK(BM_PlayScreenFloorSdlCopies)->Unit(benchmark::kMillisecond);

}  // namespace
