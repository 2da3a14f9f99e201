/*
 * Blends one colour over the part of a rectangle that lies in both the clip and the frame. Both
 * fills cut the rectangle first, prepare the colour once and then go row by row. With SSE2, Fill
 * takes four pixels at a time and leaves the rest of each row to the per-pixel step that
 * FillPortable uses; without it, Fill calls FillPortable.
 */
#include "engine/render/blend_fill.h"

#include <algorithm>
#include <cstddef>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// SDL's blended fill: the colour is multiplied by the opacity once (c * a / 255), then every
// channel, alpha too, becomes c' + d * (255 - a) / 255; a frame without alpha keeps 0 there.

namespace eng {

namespace {

struct Span {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x0 >= x1 || y0 >= y1; }
};

// Keeps the largest start and the smallest end, which is exclusive. An area at x -5 with width 10,
// in a clip and frame from 0 to 50, gives 0 to 5; areas that do not meet give an end at or before
// the start, which empty() reports.
Span Cut(const FramePixels& frame, const PixelArea& area, const PixelArea& clip) {
    return {std::max({area.x, clip.x, 0}), std::max({area.y, clip.y, 0}),
            std::min({area.x + area.w, clip.x + clip.w, frame.width}),
            std::min({area.y + area.h, clip.y + clip.h, frame.height})};
}

uint32_t* Row(const FramePixels& frame, int y) {
    // The pitch counts bytes, so the step is taken on a byte pointer before turning back to
    // pixels.
    return reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(frame.pixels) +
                                       static_cast<std::ptrdiff_t>(y) * frame.pitch);
}

/// The premultiplied colour as an ARGB pixel, and what is kept of the frame's.
struct Colour {
    uint32_t r, g, b, a, keep;
    Colour(uint8_t r8, uint8_t g8, uint8_t b8, uint8_t a8)
        : r(r8 * uint32_t{a8} / 255),
          g(g8 * uint32_t{a8} / 255),
          b(b8 * uint32_t{a8} / 255),
          a(a8),
          keep(255u - a8) {}
    // Each division drops its remainder. The colour's share is at most a and the kept share at
    // most 255 - a, so no channel passes 255 and spills into its neighbour. Red 200 at opacity 128
    // over 255 gives 200 * 128 / 255 = 100 plus 127 * 255 / 255 = 127, so 227.
    uint32_t Over(uint32_t d, bool alpha) const {
        const uint32_t dr = r + keep * ((d >> 16) & 0xff) / 255,
                       dg = g + keep * ((d >> 8) & 0xff) / 255, db = b + keep * (d & 0xff) / 255;
        const uint32_t da = alpha ? a + keep * (d >> 24) / 255 : 0;
        return (da << 24) | (dr << 16) | (dg << 8) | db;
    }
};

}  // namespace

void BlendFill::FillPortable(const FramePixels& frame, const PixelArea& area, const PixelArea& clip,
                             uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    const Span span = Cut(frame, area, clip);
    if (span.empty() || !frame.pixels) return;
    const Colour colour(r, g, b, a);
    for (int y = span.y0; y < span.y1; ++y) {
        uint32_t* row = Row(frame, y);
        for (int x = span.x0; x < span.x1; ++x) row[x] = colour.Over(row[x], frame.alpha);
    }
}

void BlendFill::Fill(const FramePixels& frame, const PixelArea& area, const PixelArea& clip,
                     uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
#if defined(__SSE2__)
    const Span span = Cut(frame, area, clip);
    if (span.empty() || !frame.pixels) return;
    const Colour colour(r, g, b, a);
    const __m128i zero = _mm_setzero_si128();
    // Blue comes first because x86 stores the lowest byte of an ARGB pixel first; the four values
    // repeat for the second pixel.
    const __m128i add = _mm_setr_epi16(
        static_cast<short>(colour.b), static_cast<short>(colour.g), static_cast<short>(colour.r),
        static_cast<short>(frame.alpha ? colour.a : 0), static_cast<short>(colour.b),
        static_cast<short>(colour.g), static_cast<short>(colour.r),
        static_cast<short>(frame.alpha ? colour.a : 0));
    const __m128i keep = _mm_set1_epi16(static_cast<short>(colour.keep));
    const __m128i magic = _mm_set1_epi16(static_cast<short>(0x8081));  // x / 255 = x * 0x8081 >> 23
    // Clears the alpha byte of a frame without alpha, where a share of the old byte could
    // otherwise remain.
    const __m128i mask = frame.alpha ? _mm_set1_epi32(-1) : _mm_set1_epi32(0x00ffffff);
    auto over = [&](__m128i d16) {
        // The product is at most 255 * 255 = 65025 and fits 16 unsigned bits. mulhi already shifts
        // by 16, so 7 more make 23: a product of 25600 gives 100, as 25600 / 255 does.
        const __m128i kept = _mm_srli_epi16(_mm_mulhi_epu16(_mm_mullo_epi16(d16, keep), magic), 7);
        return _mm_add_epi16(kept, add);
    };
    for (int y = span.y0; y < span.y1; ++y) {
        uint32_t* row = Row(frame, y);
        int x = span.x0;
        for (; x + 4 <= span.x1; x += 4) {
            const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
            const __m128i lo = over(_mm_unpacklo_epi8(d, zero)),
                          hi = over(_mm_unpackhi_epi8(d, zero));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x),
                             _mm_and_si128(_mm_packus_epi16(lo, hi), mask));
        }
        for (; x < span.x1; ++x) row[x] = colour.Over(row[x], frame.alpha);
    }
#else
    FillPortable(frame, area, clip, r, g, b, a);
#endif
}

}  // namespace eng
