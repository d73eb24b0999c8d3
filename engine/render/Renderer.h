// Draws into an SDL renderer in design space: textured quads under any affine transform, filled rectangles,
// lines and a clip stack; maps design points (y up) to output pixels and counts draw calls per frame. With
// damage tracking, a frame is first measured (draws recorded per node, nothing output) and then drawn only
// inside the regions that changed.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Types.h"
#include "engine/render/DerivedTextures.h"
#include "engine/render/MeasuredReach.h"

struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Texture;

namespace tk {

class DamageTracker;
class Texture2D;
struct TurnedCopy;

// One textured quad: a pixel rectangle of a texture drawn over a rectangle in node space.
struct QuadSource {
    const Texture2D* texture = nullptr;
    Rect texRect;          // in texture pixels, y down (as stored in atlases)
    bool rotated = false;  // the atlas stores this frame turned 90 degrees clockwise
    bool flipX = false;
    bool flipY = false;
};

class Renderer {
  public:
    // The renderer draws into `sdl` (not owned); the output size is read from it at beginFrame.
    explicit Renderer(SDL_Renderer* sdl);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    SDL_Renderer* sdlRenderer() const { return sdl_; }

    // Maps design space onto the output: pixel = viewport origin + (design - visibleOrigin) * scale, y
    // flipped. `viewportPixels` is where the view sits in the output (letterboxing), y down.
    void setView(float scale, Vec2 visibleOrigin, const Rect& viewportPixels);
    float pixelScale() const { return scale_; }
    const AffineTransform& designToPixels() const { return designToPixels_; }

    // Starts a frame: clears the viewport to `clear` (with damage tracking, only the regions redrawn are
    // cleared, later), resets the clip stack and the draw-call count.
    void beginFrame(Color4B clear = {0, 0, 0, 255});
    // Clears the whole output: the viewport to the frame's colour, black around it.
    void clearOutput();
    // Finishes the frame: every queued draw reaches the output.
    void endFrame();
    // Shows the finished frame in the window (window mode only; headless output needs no present).
    void present();
    int drawCalls() const { return drawCalls_; }
    // Output pixels redrawn in the last frame: the whole output without damage tracking.
    long long pixelsDrawn() const { return pixelsDrawn_; }

    // --- damage tracking (the director drives it frame by frame) ---
    // Off by default. Turning it on draws the next frame whole.
    void setDamageTracking(bool on);
    bool tracksDamage() const { return tracking_; }
    // The next frame is drawn whole (the window was exposed, the scene replaced, the output lost).
    void invalidate() { wholeNext_ = true; }
    // The next frame draws a new scene: it is drawn whole, and the kept copies and composed images of the
    // scene it replaced go before that frame makes its own (those of what stays, the overlays, are made
    // again), so that the two scenes' never count together.
    void sceneChanged();
    // The measuring pass: from here to endMeasure, draws are recorded against the nodes being visited and
    // reach no output.
    void beginMeasure();
    bool isMeasuring() const { return measuring_; }
    void enterNode(uint64_t serial, bool moved);
    // Leaves the node entered last, with where its subtree's draws on the output reached (draws into
    // probes and targets are not the output's).
    void leaveNode(MeasuredReach& reach);
    // In a region pass, on the output: whether a subtree measured with `reach` draws nothing in the clip.
    bool skips(const MeasuredReach& reach) const {
        return inRegion_ && reach.measure == measures_ && outside(reach);
    }
    // While measuring: a state of the current node that changes how it looks over `pixels` (output pixels)
    // without a draw of its own (a clipping node's inversion).
    void recordState(const Rect& pixels, uint64_t fingerprint);
    // The regions (whole output pixels) to redraw this frame; none when nothing visible changed. A whole
    // frame clears the output first.
    std::vector<Rect> endMeasure();
    // Drawing restricted to one region, cleared to the frame's colour; endRegion ends it.
    void beginRegion(const Rect& pixels);
    void endRegion();
    // Draws into a canvas texture that present() copies to the window, so that what is not redrawn stays
    // as it was (a window's back buffer is undefined after a present). A view that shrinks the design is
    // drawn at the design size and shrunk as it is shown. Off by default.
    void setCanvas(bool on);

    void fillRect(const Rect& rectInNode, const AffineTransform& nodeToWorld, Color4B color);
    void drawQuad(const QuadSource& source, const Rect& rectInNode, const AffineTransform& nodeToWorld,
                  Color4B color);
    // A texture repeated over `rectInNode` in tiles of `tileInNode` size (tiled sprites).
    void drawTiled(const QuadSource& source, const Rect& rectInNode, Size tileInNode,
                   const AffineTransform& nodeToWorld, Color4B color);
    void drawLine(Vec2 from, Vec2 to, const AffineTransform& nodeToWorld, Color4B color, float width = 1);

    // Restricts drawing to the axis-aligned bounds of a node rectangle, intersected with the current clip.
    void pushClip(const Rect& rectInNode, const AffineTransform& nodeToWorld);
    void popClip();

    // Redirects drawing into a target texture (render texture); pops back to the previous target.
    void pushTarget(Texture2D& target, float scale);
    void popTarget();

    // The whole output pixels (y down) that a node rectangle covers, within the current clip.
    Rect pixelBounds(const Rect& rectInNode, const AffineTransform& nodeToWorld) const;
    // Restricts drawing to a rectangle of output pixels (y down), intersected with the current clip.
    void pushPixelClip(const Rect& pixels);

    // Off-screen layers for masked drawing: pushLayer sends drawing into a transparent layer over a
    // rectangle of the output (whole output pixels), with the same view and clip, drawing there as it would
    // on the output (false, and nothing pushed, when the renderer cannot draw into textures); popLayer
    // returns to the previous output and gives the pixels of a rectangle of the layer (whole output pixels,
    // inside the layer's), ARGB with premultiplied colour, row by row from the top; empty when they cannot
    // be read.
    bool pushLayer(const Rect& pixels);
    std::vector<uint32_t> popLayer(const Rect& pixels);
    // Blends straight-alpha ARGB pixels 1:1 over a rectangle of the output, inside the clip.
    void drawPixels(const std::vector<uint32_t>& argb, const Rect& pixels);
    // Pixels held by the layers and the pixel upload, which go once no mask has been drawn for a while.
    long long maskingPixels() const;

    // --- composed subtrees ---
    // Draws the subtree of node `serial` as one copy of an image of it, made by `content` (which draws the
    // subtree under the node-to-world transform it is given) and kept while the subtree draws the same in
    // its own space; the node may move, turn or pulse in scale meanwhile. False, with nothing drawn, when
    // the subtree is drawn as usual instead: it has changed since the last frame, it clips or draws into
    // layers or targets, its image would be too large, or the renderer cannot draw into textures.
    bool drawComposed(uint64_t serial, const AffineTransform& nodeToWorld,
                      const std::function<void(const AffineTransform&)>& content);
    // Pixels held by the kept images of composed subtrees.
    long long composedPixels() const;
    // Images of composed subtrees made since the renderer was made.
    long long composedImagesMade() const { return composedMade_; }

    // Writes the current output as a PNG file; false (and nothing written) on failure.
    bool saveOutputPng(const std::string& path);
    // Writes the pixels of a target texture (render texture) as a PNG file with alpha; false on failure.
    bool saveTargetPng(Texture2D& target, const std::string& path);
    // Saves the next finished frame (at endFrame, before it is presented) to `path`, then reports
    // whether that worked and the path. A newer request replaces one not yet served.
    void requestCapture(const std::string& path, std::function<void(bool, const std::string&)> done);
    // Serves a pending capture now, from what has been drawn so far (the director calls it before it draws
    // the overlays, which a screen capture leaves out).
    void servePendingCapture();

  private:
    struct ViewState {
        float scale;
        AffineTransform designToPixels;
        Rect viewport;
        std::vector<Rect> clips;
        SDL_Texture* target;
        Vec2 shift;  // added to output pixels, gives the entered target's (a layer's: minus its top left)
    };
    struct Batch;
    struct Probe {
        Rect bounds;  // in pixels, empty while nothing is drawn
        uint64_t fingerprint = 0;
        bool holdable = true;  // false once a draw an image cannot hold is met
    };
    // The kept image of a composed subtree.
    struct Composed {
        std::shared_ptr<Texture2D> texture;
        Rect rectInNode;            // where the image lies in the node's space
        AffineTransform toPixels;   // node space to the image's pixels when it was made (upright, y down)
        uint64_t fingerprint = 0;   // what the subtree drew under toPixels
        Vec2 madeAt;                // the node's pixel scales (x, y) when it was made
        Vec2 lastScale;             // the node's pixel scales in the previous frame
        AffineTransform lastPlace;  // the node's transform to pixels in the previous frame
        long lastMoved = 0;         // the last frame in which that transform changed
        uint64_t pending = 0;       // without an image: the subtree's last fingerprint, settling
        long decided = -1;          // the frame whose drawing (image or not) is decided
        long lastDrawn = 0;
    };
    // What `content` draws under `toPixels` (node space to pixels), nothing output: its pixel bounds and
    // a fingerprint, or nothing when it draws what an image cannot hold.
    std::optional<Probe> probe(const AffineTransform& toPixels,
                               const std::function<void(const AffineTransform&)>& content);
    // Draws `content` into a new image covering `bounds` (pixels under `toPixels`); false on failure.
    bool compose(Composed& image, const AffineTransform& toPixels, const Rect& bounds,
                 const std::function<void(const AffineTransform&)>& content);
    // Whether the kept image still stands for `content` with its node drawn under `toPixels` this frame.
    bool stillHolds(Composed& image, const AffineTransform& toPixels,
                    const std::function<void(const AffineTransform&)>& content);
    // Drops images not drawn for a while.
    void ageComposed();
    // Queues two triangles of corners (bl, br, tl, tr) in output pixels; same-texture quads share a call.
    // Quads whose texture runs at 90 degrees to the screen are split into four triangles around their
    // centre: SDL's software renderer turns plain two-triangle quads into rectangle copies, which drops
    // such a turn.
    void queueQuad(SDL_Texture* texture, const Vec2 corners[4], const Vec2 uv[4], Color4B color);
    // A quad whose pixel transform is a rotation and scale (the common case) as one SDL copy, which SDL
    // rasterises much faster than triangles: the texture region, where it goes (whole pixels when
    // upright), the turn and flips.
    struct Copy;
    // Nothing when the transform skews.
    static std::optional<Copy> planCopy(const QuadSource& source, const Rect& rectInNode,
                                        const AffineTransform& toPixels);
    void drawCopy(const QuadSource& source, const Copy& copy, Color4B color);
    // Whether an upright scaled or tinted copy is drawn (software renderer) from a copy scaled and tinted
    // whole, kept (static textures) or made afresh in a scratch texture (textures that change): SDL's
    // software renderer resamples other scaled or turned copies from the edge a clip cuts, so their pixels
    // depend on the clip. Other renderers rasterise whatever the clip.
    static bool drawsWholeCopy(const Copy& copy);
    // Whether `copy` of `source` in `color` replaces every pixel of its destination box.
    static bool overwritesBox(const QuadSource& source, const Copy& copy, Color4B color);
    // The derived texture of `key`, kept or made now by `draw` (drawing `from` tinted and unblended into
    // it); null when it is too large to keep or cannot be made.
    SDL_Texture* derivedTexture(const DerivedTextures::Key& key, SDL_Texture* from, Color4B tint, int width,
                                int height, const std::function<void()>& draw);
    // Draws into `into` (cleared to transparent first when `clear`) with `draw`, which copies `from`
    // tinted and unblended; false when `into` cannot be drawn into.
    bool drawUnblended(SDL_Texture* into, SDL_Texture* from, Color4B tint, bool clear,
                       const std::function<void()>& draw);
    // The region `src` of `from` scaled to `width` x `height` pixels in the top left corner of the scratch
    // texture, which the next scratch copy overwrites; null when it cannot be made.
    SDL_Texture* scratchCopy(SDL_Texture* from, const SDL_Rect& src, int width, int height);
    // Makes `kept` (a kept render target, or streaming texture) at least `width` x `height`, growing it to
    // the larger of each side; false when it cannot be made.
    bool growTexture(std::shared_ptr<Texture2D>& kept, int width, int height, bool streaming = false);
    // Whether a turned copy of `source` is drawn by drawTurned: a picture in the drawing format that SDL
    // samples nearest texel and blends or adds, on the software renderer. Its pixels then do not depend on
    // where a clip cuts it.
    bool turnsItself(const QuadSource& source) const;
    // Draws a turned copy inside the clip in one pass of our own (turned, sampled, tinted into a band of
    // rows that SDL blends untinted) instead of SDL's turned and tinted copies of the whole; false, with
    // nothing drawn, when turnsItself does not hold or the band cannot be made.
    bool drawTurned(const QuadSource& source, const Copy& copy, Color4B color);
    // The turned copy drawTurned draws (its texels not yet read): false when turnsItself does not hold or
    // the region reaches outside its texture. Its reach is that of the region's visible texels.
    bool planTurned(const QuadSource& source, const Copy& copy, Color4B color, TurnedCopy& turned);
    // How far from its centre the visible texels of a region of a picture lie (texels), kept per region.
    double visibleReach(const Texture2D& texture, int x, int y, int w, int h);
    // The region `src` of `texture` scaled to `width` x `height` pixels and tinted.
    SDL_Texture* scaledCopy(const Texture2D& texture, const SDL_Rect& src, int width, int height,
                            Color4B tint);
    // SDL's software renderer blends a fill about three times slower than a copy of a texture without alpha
    // at the same opacity: a see-through upright fill of the output is drawn as copies of a texture of its
    // colour, covering the same pixels. False when it is to be drawn as a fill.
    bool fillByCopies(const Rect& area, Color4B color);
    // A texture of SOLID_SIDE x SOLID_SIDE pixels of `color` (without alpha), blended; null on failure.
    SDL_Texture* solidTexture(Color4B color);
    // `width` x `height` pixels tiled with the whole of `tile` from the top left.
    SDL_Texture* tiledArea(const Texture2D& tile, int width, int height);
    void flush();
    void applyClip();
    Rect currentClip() const { return clips_.empty() ? viewport_ : clips_.back(); }
    // The rest of skips: whether `reach` misses the clip, drawing on the output.
    bool outside(const MeasuredReach& reach) const;
    // While measuring: records a draw covering `corners` (output pixels) and returns true. Otherwise true
    // when the draw falls wholly outside the clip and can be skipped; a region not yet cleared is cleared
    // before a draw that is not, unless the draw `overwrites` every pixel of its box and covers the region.
    bool measuredOrCulled(const Vec2* corners, int count, uint64_t fingerprint, bool cutSensitive = false,
                          bool overwrites = false);
    // Clears the region being drawn to the frame's colour, which beginRegion leaves to the first draw.
    void clearRegion();
    void useCanvas();
    Rect outputRect() const;
    // Saves the view and the output, then sends drawing into `target`, cleared to transparent: the whole
    // of it, or only inside the current clip (which it keeps). `shift` moves the view, the viewport and the
    // clips along (output pixels), so that a layer's top left lies at its rectangle's.
    void enterTarget(SDL_Texture* target, bool clearWhole, Vec2 shift = {0, 0});
    // Back to the output and view saved by the matching enterTarget.
    void leaveTarget();

    SDL_Renderer* sdl_;
    float scale_ = 1;
    AffineTransform designToPixels_;
    Rect viewport_;
    std::vector<Rect> clips_;  // in output pixels, y down
    std::vector<ViewState> targets_;
    std::vector<std::shared_ptr<Texture2D>> layers_;  // one per depth of pushLayer, reused between frames
    long layersUsed_ = 0;
    std::shared_ptr<Texture2D> pixelUpload_;  // what drawPixels uploads into, at its top left
    long pixelUploadUsed_ = 0;
    struct Solid {
        uint32_t rgb;
        std::shared_ptr<Texture2D> texture;
        long used;  // the frame it was last drawn in
    };
    static constexpr int SOLID_SIDE = 128;
    static constexpr size_t MAX_SOLIDS = 8;
    std::vector<Solid> solids_;
    std::unique_ptr<Batch> batch_;
    std::string capturePath_;
    std::function<void(bool, const std::string&)> captureDone_;
    int drawCalls_ = 0;
    long long pixelsDrawn_ = 0;
    Color4B clear_{0, 0, 0, 255};
    std::unique_ptr<DamageTracker> damage_;
    std::unique_ptr<DerivedTextures> derived_;         // scaled copies (software renderer), tiled areas
    std::unordered_map<uint64_t, Composed> composed_;  // by node serial
    Probe* probe_ = nullptr;                           // while probing: where draws are recorded
    long frame_ = 0;
    long long composedMade_ = 0;
    std::shared_ptr<Texture2D> composeTarget_;  // what images are drawn in before they are read back
    long composeUsed_ = 0;
    std::shared_ptr<Texture2D> scratch_;  // scaled copies of changing textures, drawn from at once
    long scratchUsed_ = 0;
    std::shared_ptr<Texture2D> band_;  // rows of a turned copy, blended at once
    static constexpr int BAND_PIXELS = 65536;
    long bandUsed_ = 0;
    struct Reach {
        uint64_t serial;
        int x, y, w, h;
        double texels;
        long used;
    };
    static constexpr size_t MAX_REACHES = 16;
    std::vector<Reach> reaches_;  // of the regions turned copies drew, the last few
    // Whether a kept texture last used in frame `used` has gone unused long enough to be dropped.
    bool unusedSince(long used) const { return frame_ - used > DerivedTextures::FRAMES_KEPT; }
    bool software_ = false;  // SDL's software renderer draws
    bool tracking_ = false;
    bool measuring_ = false;
    bool wholeNext_ = true;
    long measures_ = 0;      // measuring passes begun
    bool inRegion_ = false;  // between beginRegion and endRegion
    Rect region_;            // the one being drawn
    bool regionCleared_ = true;
    Rect measuredViewport_;
    AffineTransform measuredView_;
    bool canvasWanted_ = false;
    std::shared_ptr<Texture2D> canvas_;
    Rect canvasShownAt_;         // in the window
    std::vector<Rect> changed_;  // regions of the canvas redrawn since the last present
    bool presentWhole_ = true;
    Vec2 visibleOrigin_;
};

// An ARGB pixel with premultiplied colour (what drawing into a transparent target leaves) as straight
// colour (what blending takes).
uint32_t straightAlpha(uint32_t argb);

}  // namespace tk
