#pragma once
// Pictures drawn at another size or in another colour than their source, scaled and tinted once
// and kept (software drawing). SDL's software renderer would stretch and tint the source again
// on every frame, tinting through its slowest blitter; a copy at the drawn size and colour costs
// that once and is then a plain blend. A copy is made once the same size and colour are drawn
// on two frames running, so a picture that grows frame by frame (a pop animation) still
// stretches as before, and copies not drawn for a while are dropped.
#include <cstddef>
#include <cstdint>
#include <unordered_map>

#include "engine/render/texture.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace eng {

class ScaledCopies {
  public:
    /// Most bytes of pixels kept; past it no new copy is made until old ones go.
    static constexpr size_t kByteLimit = 12u << 20;
    /// Frames a copy is kept after its last draw.
    static constexpr uint64_t kKeepFrames = 30;

    ScaledCopies() = default;
    ScaledCopies(const ScaledCopies&) = delete;
    ScaledCopies& operator=(const ScaledCopies&) = delete;
    ~ScaledCopies();

    /// What is drawn: the part (x, y, w, h) of a streaming texture of serial `serial`, at width
    /// x height, its colour multiplied by rgb (0xRRGGBB).
    struct Request {
        SDL_Texture* source = nullptr;
        uint64_t serial = 0;
        int src[4] = {0, 0, 0, 0};
        int width = 0, height = 0;
        uint32_t rgb = 0xffffff;
        /// For a draw that reads the copy's pixels itself: a copy made for it is a streaming
        /// one, whose pixels can be read in place. Others are static ones, which SDL blits
        /// through its run-length blitters. (The copy is the same either way: a copy made for
        /// one kind of draw serves the other too.)
        bool readable = false;
    };
    /// A copy and where its pixels that are not fully transparent lie.
    struct Copy {
        SDL_Texture* texture = nullptr;
        PixelArea visible;
    };
    /// The copy for the request; none (texture nullptr) when it is to be drawn the usual way
    /// this time.
    Copy Get(SDL_Renderer* renderer, const Request& request);
    /// Counts the frame and drops copies not drawn for kKeepFrames.
    void EndFrame();
    size_t count() const { return entries_.size(); }
    size_t bytes() const { return bytes_; }

  private:
    struct Key {
        uint64_t serial;
        int x, y, w, h, width, height;
        uint32_t rgb;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    struct Entry {
        Copy copy;
        uint64_t lastFrame = 0;
    };
    static Copy MakeCopy(SDL_Renderer* renderer, const Request& request);

    std::unordered_map<Key, Entry, KeyHash> entries_;
    uint64_t frame_ = 1;
    size_t bytes_ = 0;
};

}  // namespace eng
