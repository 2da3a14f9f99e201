#include "engine/render/rotated_blend.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// The arithmetic below repeats SDL 2's software renderer step by step (its rotation in 16.16
// fixed point from doubles, and its blitter's divisions by 255), so that the same picture comes
// out; change none of it without comparing against SDL (tests/engine/rotated_blend_test.cpp).

namespace eng {

namespace {

constexpr int kHalf = 1 << 15;

/// The box SDL gives the turned picture (relative to the picture's top left) and the sine and
/// cosine it steps through it with; false for a whole number of quarter turns.
bool TurnedBox(int width, int height, double degrees, float cx, float cy, PixelArea& box,
               double& cosine, double& sine) {
    const double quarters = degrees / 90;
    if (static_cast<int>(quarters) == quarters) return false;
    const double radians = degrees * (std::numbers::pi / 180.0);
    const double s = std::sin(radians), c = std::cos(radians);
    auto turn = [&](double x, double y, double& tx, double& ty) {
        x -= cx;
        y -= cy;
        tx = c * x - s * y;
        ty = s * x + c * y;
        tx += cx;
        ty += cy;
    };
    double x[4], y[4];
    turn(0.5, 0.5, x[0], y[0]);
    turn(width - 0.5, 0.5, x[1], y[1]);
    turn(0.5, height - 0.5, x[2], y[2]);
    turn(width - 0.5, height - 0.5, x[3], y[3]);
    const int minX =
        static_cast<int>(std::floor(std::min(std::min(x[0], x[1]), std::min(x[2], x[3]))));
    const int maxX =
        static_cast<int>(std::ceil(std::max(std::max(x[0], x[1]), std::max(x[2], x[3]))));
    const int minY =
        static_cast<int>(std::floor(std::min(std::min(y[0], y[1]), std::min(y[2], y[3]))));
    const int maxY =
        static_cast<int>(std::ceil(std::max(std::max(y[0], y[1]), std::max(y[2], y[3]))));
    box = {minX, minY, maxX - minX, maxY - minY};
    sine = -s;  // the box is scanned back into the picture
    cosine = c;
    return true;
}

int64_t FloorDiv(int64_t n, int64_t d) {
    const int64_t q = n / d;
    return (n % d != 0 && ((n < 0) != (d < 0))) ? q - 1 : q;
}

/// The steps x in [from, to) for which low <= start + x * step < high.
void StepsWithin(int64_t start, int64_t step, int64_t low, int64_t high, int& from, int& to) {
    int64_t first = from, last = to - 1;
    if (step == 0) {
        if (start < low || start >= high) to = from;
        return;
    }
    if (step > 0) {
        first = std::max(first, -FloorDiv(-(low - start), step));
        last = std::min(last, FloorDiv(high - 1 - start, step));
    } else {
        first = std::max(first, -FloorDiv(-(high - 1 - start), step));
        last = std::min(last, FloorDiv(low - start, step));
    }
    from = static_cast<int>(first);
    to = static_cast<int>(std::max(first, last + 1));
}

/// One channel (bits `shift` up) of SDL's bilinear filter.
inline uint32_t Filter(uint32_t c00, uint32_t c01, uint32_t c10, uint32_t c11, int shift, int ex,
                       int ey) {
    const int a = static_cast<int>((c00 >> shift) & 0xff),
              b = static_cast<int>((c01 >> shift) & 0xff);
    const int c = static_cast<int>((c10 >> shift) & 0xff),
              d = static_cast<int>((c11 >> shift) & 0xff);
    const int t1 = ((((b - a) * ex) >> 16) + a) & 0xff;
    const int t2 = ((((d - c) * ex) >> 16) + c) & 0xff;
    return static_cast<uint32_t>(((((t2 - t1) * ey) >> 16) + t1) & 0xff) << shift;
}

/// SDL's generic blend of one modulated pixel onto the frame's.
inline void Blend(uint32_t pixel, uint32_t mr, uint32_t mg, uint32_t mb, uint32_t ma, bool alpha,
                  uint32_t& out) {
    uint32_t sa = (pixel >> 24) * ma / 255;
    if (sa == 0) return;  // leaves the frame's colour as it is
    uint32_t sr = ((pixel >> 16) & 0xff) * mr / 255, sg = ((pixel >> 8) & 0xff) * mg / 255,
             sb = (pixel & 0xff) * mb / 255;
    if (sa < 255) {
        sr = sr * sa / 255;
        sg = sg * sa / 255;
        sb = sb * sa / 255;
    }
    const uint32_t d = out, keep = 255 - sa;
    const uint32_t dr = sr + keep * ((d >> 16) & 0xff) / 255,
                   dg = sg + keep * ((d >> 8) & 0xff) / 255, db = sb + keep * (d & 0xff) / 255;
    uint32_t result = (dr << 16) | (dg << 8) | db;
    if (alpha) result |= (sa + keep * (d >> 24) / 255) << 24;
    out = result;
}

/// The same filter and blend four channels at a time (SSE2 has no 32-bit multiply: the products
/// of a difference and a 16-bit weight come from pairs, 2d * (w >> 1) + d * (w & 1); a division
/// by 255 of a product of two bytes is (x * 0x8081) >> 23, exactly).
#if defined(__SSE2__)
struct VectorPixels {
    __m128i zero = _mm_setzero_si128();
    __m128i mod;        // b, g, r, a as 16-bit lanes
    __m128i keepAlpha;  // all ones, or the alpha lane cleared for a frame without alpha
    __m128i magic = _mm_set1_epi16(static_cast<short>(0x8081));

    VectorPixels(uint32_t mr, uint32_t mg, uint32_t mb, uint32_t ma, bool alpha)
        : mod(_mm_setr_epi16(static_cast<short>(mb), static_cast<short>(mg), static_cast<short>(mr),
                             static_cast<short>(ma), 0, 0, 0, 0)),
          keepAlpha(alpha ? _mm_set1_epi32(-1) : _mm_set1_epi32(0x00ffffff)) {}

    __m128i Div255(__m128i x) const { return _mm_srli_epi16(_mm_mulhi_epu16(x, magic), 7); }

    static __m128i Weights(int e) { return _mm_set1_epi32(((e & 1) << 16) | (e >> 1)); }

    /// SDL's bilinear filter of the 2x2 pixels from `at`, as four 32-bit lanes b, g, r, a.
    __m128i Filter(const uint32_t* at, int stride, int ex, int ey) const {
        const __m128i top =
            _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(at)), zero);
        const __m128i bottom =
            _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(at + stride)), zero);
        const __m128i wx = Weights(ex);
        auto across = [&](__m128i row) {
            const __m128i d = _mm_sub_epi16(_mm_srli_si128(row, 8), row);
            const __m128i pairs = _mm_unpacklo_epi16(_mm_add_epi16(d, d), d);
            return _mm_add_epi32(_mm_srai_epi32(_mm_madd_epi16(pairs, wx), 16),
                                 _mm_unpacklo_epi16(row, zero));
        };
        const __m128i t1 = across(top), t2 = across(bottom);
        const __m128i d = _mm_sub_epi32(t2, t1);
        const __m128i pairs = _mm_or_si128(
            _mm_and_si128(_mm_slli_epi32(d, 1), _mm_set1_epi32(0xffff)), _mm_slli_epi32(d, 16));
        return _mm_add_epi32(_mm_srai_epi32(_mm_madd_epi16(pairs, Weights(ey)), 16), t1);
    }

    /// SDL's generic blend of a pixel (16-bit lanes b, g, r, a) onto `out`.
    void Blend(__m128i pixel, uint32_t& out) const {
        __m128i s = Div255(_mm_mullo_epi16(pixel, mod));
        const int sa = _mm_extract_epi16(s, 3);
        if (sa == 0) return;
        const __m128i times = _mm_setr_epi16(static_cast<short>(sa), static_cast<short>(sa),
                                             static_cast<short>(sa), 255, 0, 0, 0, 0);
        s = Div255(_mm_mullo_epi16(s, times));
        const __m128i d = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(out)), zero);
        const __m128i kept =
            Div255(_mm_mullo_epi16(d, _mm_set1_epi16(static_cast<short>(255 - sa))));
        const __m128i sum =
            _mm_and_si128(_mm_packus_epi16(_mm_add_epi16(s, kept), zero), keepAlpha);
        out = static_cast<uint32_t>(_mm_cvtsi128_si32(sum));
    }

    void Filtered(const uint32_t* at, int stride, int ex, int ey, uint32_t& out) const {
        const __m128i v = Filter(at, stride, ex, ey);
        Blend(_mm_packs_epi32(v, v), out);
    }
    void Nearest(uint32_t pixel, uint32_t& out) const {
        Blend(_mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(pixel)), zero), out);
    }
};
#endif

/// The portable way, one channel at a time.
struct ScalarPixels {
    uint32_t mr, mg, mb, ma;
    bool alpha;
    void Filtered(const uint32_t* at, int stride, int ex, int ey, uint32_t& out) const {
        const uint32_t c00 = at[0], c01 = at[1], c10 = at[stride], c11 = at[stride + 1];
        const uint32_t pixel =
            Filter(c00, c01, c10, c11, 0, ex, ey) | Filter(c00, c01, c10, c11, 8, ex, ey) |
            Filter(c00, c01, c10, c11, 16, ex, ey) | Filter(c00, c01, c10, c11, 24, ex, ey);
        Blend(pixel, mr, mg, mb, ma, alpha, out);
    }
    void Nearest(uint32_t pixel, uint32_t& out) const { Blend(pixel, mr, mg, mb, ma, alpha, out); }
};

template <class Pixels>
bool DrawWith(const RotatedBlend::Source& source, const FramePixels& frame,
              const RotatedBlend::Turn& turn, const Pixels& pixels) {
    const int w = source.width, h = source.height;
    PixelArea box;
    double cosine = 0, sine = 0;
    if (!TurnedBox(w, h, turn.degrees, turn.centerX, turn.centerY, box, cosine, sine)) return false;
    const int isin = static_cast<int>(sine * 65536.0), icos = static_cast<int>(cosine * 65536.0);
    const int cx = static_cast<int>(turn.centerX * 65536.0),
              cy = static_cast<int>(turn.centerY * 65536.0);
    // Where the box lands in the frame, cut to the clip and the frame.
    const int left = turn.x + box.x, top = turn.y + box.y;
    const int clipX0 = std::max({turn.clip.x, 0, left}), clipY0 = std::max({turn.clip.y, 0, top});
    const int clipX1 = std::min({turn.clip.x + turn.clip.w, frame.width, left + box.w}),
              clipY1 = std::min({turn.clip.y + turn.clip.h, frame.height, top + box.h});
    if (clipX0 >= clipX1 || clipY0 >= clipY1) return true;
    // The steps that land on the source: bilinear filtering reads a right and a lower
    // neighbour too.
    const int64_t reachX = int64_t{source.smooth ? w - 1 : w} << 16;
    const int64_t reachY = int64_t{source.smooth ? h - 1 : h} << 16;
    const int stride = source.pitch / 4;
    for (int y = clipY0 - top; y < clipY1 - top; ++y) {
        const double srcX = (box.x + 0 + 0.5 - turn.centerX);
        const double srcY = (box.y + y + 0.5 - turn.centerY);
        const int rowX = static_cast<int>((icos * srcX - isin * srcY) + cx - kHalf);
        const int rowY = static_cast<int>((isin * srcX + icos * srcY) + cy - kHalf);
        int from = clipX0 - left, to = clipX1 - left;
        StepsWithin(rowX, icos, 0, reachX, from, to);
        StepsWithin(rowY, isin, 0, reachY, from, to);
        if (from >= to) continue;
        uint32_t* out =
            reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(frame.pixels) +
                                        static_cast<std::ptrdiff_t>(top + y) * frame.pitch) +
            left;
        int sdx = rowX + from * icos, sdy = rowY + from * isin;
        for (int x = from; x < to; ++x, sdx += icos, sdy += isin) {
            const uint32_t* at =
                source.pixels + static_cast<std::ptrdiff_t>(sdy >> 16) * stride + (sdx >> 16);
            if (!source.smooth) {
                pixels.Nearest(*at, out[x]);
                continue;
            }
            // Four clear pixels filter to a clear one, which leaves the frame as it is.
            if (((at[0] | at[1] | at[stride] | at[stride + 1]) >> 24) == 0) continue;
            pixels.Filtered(at, stride, sdx & 0xffff, sdy & 0xffff, out[x]);
        }
    }
    return true;
}

bool Drawable(const RotatedBlend::Source& source, const FramePixels& frame,
              const RotatedBlend::Turn& turn) {
    return (turn.r & turn.g & turn.b & turn.a) != 255 && source.width > 0 && source.height > 0 &&
           source.pixels && frame.pixels;
}

}  // namespace

bool RotatedBlend::Draw(const Source& source, const FramePixels& frame, const Turn& turn) {
#if defined(__SSE2__)
    if (!Drawable(source, frame, turn)) return false;
    return DrawWith(source, frame, turn, VectorPixels(turn.r, turn.g, turn.b, turn.a, frame.alpha));
#else
    return DrawPortable(source, frame, turn);
#endif
}

bool RotatedBlend::DrawPortable(const Source& source, const FramePixels& frame, const Turn& turn) {
    if (!Drawable(source, frame, turn)) return false;
    return DrawWith(source, frame, turn, ScalarPixels{turn.r, turn.g, turn.b, turn.a, frame.alpha});
}

}  // namespace eng
