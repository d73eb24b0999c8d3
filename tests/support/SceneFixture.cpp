// Scene fixture: set-up and tear-down of the engine around each test, input injection and snapshots.
#include "support/SceneFixture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "engine/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/render/BMFontAtlas.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/sdl/HeadlessDisplay.h"
#include "engine/support/FileUtils.h"
#include "engine/support/UserDefault.h"
#include "tessark_config.h"

namespace fs = std::filesystem;
using namespace tk;

namespace {

// The fixture drives the engine on a headless display, one frame per step() call, with no real
// time involved. SetUp joins display, texture cache, file paths and Director; tests then run a
// scene, inject touches or keys straight into the event dispatcher, and look at nodes or pixels.
// Node searches go depth first, parent before children, and return the first match. In comparing
// mode each step also redraws the frame whole and checks it against the damage-drawn one.
Node* findFirst(Node* node, const std::function<bool(Node*)>& match) {
    if (!node) return nullptr;
    if (match(node)) return node;
    for (Node* child : node->getChildren()) {
        if (Node* found = findFirst(child, match)) return found;
    }
    return nullptr;
}

// Runs before and after each test, so one that starts after an aborted test still finds clean
// caches. The Director goes first, so that its scenes are dropped before the caches they draw
// from.
void resetEngine() {
    Director::reset();
    SpriteFrameCache::getInstance().removeSpriteFrames();
    BMFontAtlas::clearCache();
    TextureCache::getInstance().removeAllTextures();
    UserDefault::destroyInstance();
}

}  // namespace

std::string SceneFixture::fixturePath(const std::string& name) {
    return std::string(TESSARK_TEST_FIXTURES) + "/" + name;
}

void SceneFixture::SetUp() {
    resetEngine();
    display_ = HeadlessDisplay::create(int(kDesignWidth), int(kDesignHeight));
    // A failed ASSERT leaves SetUp at once, so the steps below can count on a display.
    ASSERT_TRUE(display_) << "headless renderer unavailable";
    TextureCache::getInstance().setRenderer(display_->renderer().sdlRenderer());

    std::string pattern = (fs::temp_directory_path() / "tessark-test-XXXXXX").string();
    // mkdtemp replaces the X's in the string itself. writablePath_ is set only after success, so
    // TearDown has nothing to remove otherwise.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    writablePath_ = pattern + "/";
    auto* files = FileUtils::getInstance();
    files->setWritablePath(writablePath_);
    files->setSearchPaths({TESSARK_TEST_FIXTURES});

    Director* director = Director::getInstance();
    director->setFrameSize(kDesignWidth, kDesignHeight);
    director->setDesignResolutionSize(kDesignWidth, kDesignHeight, ResolutionPolicy::NO_BORDER);
    director->setRenderer(&display_->renderer());
    display_->renderer().setView(director->getDesignScale(), director->getVisibleOrigin(),
                                 {0, 0, kDesignWidth, kDesignHeight});
}

void SceneFixture::TearDown() {
    // The textures must be released while their renderer exists, and the cache must forget the
    // renderer before display_ destroys it.
    resetEngine();
    TextureCache::getInstance().setRenderer(nullptr);
    display_.reset();
    FileUtils::getInstance()->setSearchPaths({});
    std::error_code ignored;
    if (!writablePath_.empty()) fs::remove_all(writablePath_, ignored);
}

bool SceneFixture::useGeneratedPackage() {
    // Without a package the search paths stay as SetUp left them, and the caller can skip its
    // test.
    if (!fs::is_directory(TESSARK_PACKAGE_DIR)) return false;
    FileUtils::getInstance()->setSearchPaths({TESSARK_PACKAGE_DIR});
    return true;
}

void SceneFixture::runScene(Scene* scene) {
    Director* director = Director::getInstance();
    if (director->getRunningScene()) {
        director->replaceScene(scene);
    } else {
        director->runWithScene(scene);
    }
    // One frame with no time passing, so the scene has been through the main loop and been drawn
    // before the test goes on.
    step(0);
}

void SceneFixture::step(float dt) {
    Renderer& renderer = display_->renderer();
    renderer.beginFrame();
    Director::getInstance()->mainLoop(dt);
    renderer.endFrame();
    // Comes before the observer, so the second drawing is finished when the observer runs.
    if (comparing_) compareWithWholeFrame();
    if (frameObserver_) frameObserver_();
}

void SceneFixture::compareDamageWithWholeFrames() {
    comparing_ = true;
    display_->renderer().setDamageTracking(true);
}

void SceneFixture::compareWithWholeFrame() {
    Renderer& renderer = display_->renderer();
    // Read before the redraw below, so that the sum covers the damage drawing alone.
    damagePixels_ += renderer.pixelsDrawn();
    const std::vector<uint32_t> damaged = display_->pixels();
    // The same frame whole; the next damage-drawn frame starts from it.
    renderer.clearOutput();
    // Only draws, without mainLoop, so no time passes and both pictures show the same scene state.
    Director::getInstance()->draw(renderer);
    renderer.endFrame();
    const std::vector<uint32_t> whole = display_->pixels();
    const int frame = comparedFrames_++;
    if (damaged == whole) return;
    const int w = display_->width();
    // The box starts inside out, so the first differing pixel sets all four edges.
    int x0 = w, y0 = display_->height(), x1 = -1, y1 = -1;
    for (size_t i = 0; i < whole.size(); ++i) {
        if (damaged[i] == whole[i]) continue;
        // Pixels are stored row by row: with w = 100, index 253 is x = 53, y = 2.
        const int x = int(i % size_t(w)), y = int(i / size_t(w));
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    }
    const std::string name = "damage-frame-" + std::to_string(frame);
    // The display holds the whole frame at this point; the damaged one exists only as the copy in
    // `damaged`.
    const std::string wholePath = savePng(name + "-whole");
    const std::string damagedPath = fs::path(wholePath).replace_filename(name + "-damaged.png").string();
    // The surface wraps the pixels of `damaged` without copying them, hence the const_cast and the
    // pitch of w * 4 bytes.
    if (SDL_Surface* surface =
            SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(damaged.data()), w, display_->height(),
                                               32, w * 4, SDL_PIXELFORMAT_ARGB8888)) {
        IMG_SavePNG(surface, damagedPath.c_str());
        SDL_FreeSurface(surface);
    }
    ADD_FAILURE() << "frame " << frame << " drawn with damage differs from the whole frame in pixels (" << x0
                  << ", " << y0 << ") to (" << x1 << ", " << y1 << "): " << damagedPath << " against "
                  << wholePath;
    comparing_ = false;  // one report is enough; later frames would repeat it
}

void SceneFixture::stepFor(float seconds, float dt) {
    // Rounded to the nearest count, so a quotient just below a whole number doesn't lose a frame.
    // 1 second at 0.3 gives 3.33, so 3 frames.
    long frames = std::lround(seconds / dt);
    for (long i = 0; i < frames; ++i) step(dt);
}

void SceneFixture::touchBegin(Vec2 point, int id) {
    Director::getInstance()->getEventDispatcher()->dispatchTouchBegan(id, point);
}
void SceneFixture::touchMove(Vec2 point, int id) {
    Director::getInstance()->getEventDispatcher()->dispatchTouchMoved(id, point);
}
void SceneFixture::touchEnd(Vec2 point, int id) {
    Director::getInstance()->getEventDispatcher()->dispatchTouchEnded(id, point);
}

void SceneFixture::drag(Vec2 from, Vec2 to, int moves) {
    touchBegin(from);
    // With moves = 4 the touch goes to 1/4, 2/4, 3/4 and the full way, so it is already at `to`
    // when it ends. No frame is stepped in between.
    for (int i = 1; i <= moves; ++i) touchMove(from + (to - from) * (float(i) / float(moves)));
    touchEnd(to);
}

void SceneFixture::tap(Vec2 point) {
    touchBegin(point);
    touchEnd(point);
}

void SceneFixture::pressBack() { pressKey(KeyCode::KEY_BACK); }

void SceneFixture::pressKey(KeyCode code) {
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    // Press and release follow each other without a frame between them, so code that polls a held
    // key in its update won't see it.
    dispatcher->dispatchKey(code, true);
    dispatcher->dispatchKey(code, false);
}

Scene* SceneFixture::runningScene() const { return Director::getInstance()->getRunningScene(); }

Node* SceneFixture::findByName(const std::string& name, Node* root) const {
    // The root itself is tested too. With neither a root nor a running scene the result is null.
    return findFirst(root ? root : runningScene(), [&](Node* n) { return n->getName() == name; });
}

Node* SceneFixture::findByTag(int tag, Node* root) const {
    return findFirst(root ? root : runningScene(), [&](Node* n) { return n->getTag() == tag; });
}

Color4B SceneFixture::pixelAt(Vec2 designPoint) const {
    Vec2 p = display_->renderer().designToPixels().apply(designPoint);
    // floor rather than a plain cast, which would pull -0.5 to pixel 0 instead of -1.
    return display_->pixel(int(std::floor(p.x)), int(std::floor(p.y)));
}

std::string SceneFixture::savePng(const std::string& name) {
    std::error_code ignored;
    fs::create_directories(TESSARK_TEST_OUTPUT, ignored);
    std::string path = std::string(TESSARK_TEST_OUTPUT) + "/" + name + ".png";
    // An empty string tells the caller that the image was not written.
    return display_->savePng(path) ? path : "";
}
