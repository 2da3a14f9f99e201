// The music's loudness meter and its Ogg Vorbis writer (declared in synth.h).
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "synth.h"

namespace artgen {

namespace {

constexpr double kPi = 3.141592653589793;

// A direct-form biquad.
struct Biquad {
    // Already divided by a0, which is why run has no a0 term. shelf and highPass fill these by
    // position, so their order matters.
    double b0, b1, b2, a1, a2;
    // The last two inputs and outputs; this state belongs to one signal, so each channel needs its
    // own filters.
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    double run(double x) {
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

// The two stages of the K-weighting (a high shelf of about +4 dB above 1.7 kHz and a high pass
// at 38 Hz), designed for the sample rate from their analogue prototypes.
Biquad shelf(int rate) {
    const double gainDb = 3.99984385397, q = 0.7071752369554193, fc = 1681.974450955533;
    // a is the square root of the linear gain: 4 dB gives 10^(4/40), about 1.26, whose square 1.58
    // is the full 4 dB.
    const double a = std::pow(10.0, gainDb / 40), w = 2 * kPi * fc / rate;
    const double alpha = std::sin(w) / (2 * q), c = std::cos(w), s = 2 * std::sqrt(a) * alpha;
    const double a0 = (a + 1) - (a - 1) * c + s;
    return {a * ((a + 1) + (a - 1) * c + s) / a0, -2 * a * ((a - 1) + (a + 1) * c) / a0,
            a * ((a + 1) + (a - 1) * c - s) / a0, 2 * ((a - 1) - (a + 1) * c) / a0,
            ((a + 1) - (a - 1) * c - s) / a0};
}

Biquad highPass(int rate) {
    const double q = 0.5003270373238773, fc = 38.13547087602444, w = 2 * kPi * fc / rate;
    const double alpha = std::sin(w) / (2 * q), c = std::cos(w), a0 = 1 + alpha;
    // The first three coefficients sum to zero, so a constant offset dies away.
    return {(1 + c) / 2 / a0, -(1 + c) / a0, (1 + c) / 2 / a0, -2 * c / a0, (1 - alpha) / a0};
}

// The K-weighted squares of one channel's second turn around the loop.
std::vector<double> weightedSquares(const std::vector<float>& x, int rate) {
    Biquad a = shelf(rate), b = highPass(rate);
    std::vector<double> out(x.size());
    // The first turn only settles the filters, so the recorded turn starts with the state left by
    // the loop's end, as it does when the music repeats.
    for (int turn = 0; turn < 2; ++turn) {
        for (size_t i = 0; i < x.size(); ++i) {
            const double y = b.run(a.run(x[i]));
            if (turn == 1) out[i] = y * y;
        }
    }
    return out;
}

void appendPage(std::string& out, const ogg_page& page) {
    // The page points into the stream's own memory, which later stream calls reuse, so the bytes
    // are copied at once.
    out.append(reinterpret_cast<const char*>(page.header), static_cast<size_t>(page.header_len));
    out.append(reinterpret_cast<const char*>(page.body), static_cast<size_t>(page.body_len));
}

}  // namespace

double loopLoudness(const std::vector<float>& left, const std::vector<float>& right, int rate) {
    const std::vector<double> l = weightedSquares(left, rate), r = weightedSquares(right, rate);
    const size_t n = std::min(l.size(), r.size());
    // At 48000 Hz a block is 19200 samples and a hop 4800, so neighbours overlap by three
    // quarters. A tail shorter than a block is not measured.
    const size_t block = static_cast<size_t>(0.4 * rate), hop = block / 4;
    std::vector<double> blocks;  // mean square of both channels per block
    for (size_t at = 0; at + block <= n; at += hop) {
        double sum = 0;
        // The channels' powers add up and are not averaged: a mean square of 0.5 in each gives
        // 1.0.
        for (size_t i = at; i < at + block; ++i) sum += l[i] + r[i];
        blocks.push_back(sum / static_cast<double>(block));
    }
    auto lufs = [](double meanSquare) { return -0.691 + 10 * std::log10(meanSquare); };
    auto gatedMean = [&](double gate) {
        double sum = 0;
        int count = 0;
        for (double z : blocks) {
            if (z > 0 && lufs(z) > gate) {
                sum += z;
                ++count;
            }
        }
        // The mean is taken over powers, not decibels; 0 means that no block passed the gate.
        return count ? sum / count : 0.0;
    };
    const double ungated = gatedMean(-70);
    if (ungated <= 0) return -70;
    // The second gate sits 10 dB below the first mean, a tenth of its power. Blocks of 1.0 and
    // 0.01 average 0.505, so the gate is at 0.0505, the quiet block drops out and the result is
    // -0.691.
    const double gated = gatedMean(lufs(ungated) - 10);
    return gated > 0 ? lufs(gated) : -70;
}

std::string oggVorbisBytes(const std::vector<float>& left, const std::vector<float>& right,
                           double quality, const std::vector<std::string>& tags, int rate) {
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, 2, rate, static_cast<float>(quality)) != 0) {
        vorbis_info_clear(&info);
        throw std::runtime_error("the Vorbis encoder refused its settings");
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    for (const std::string& tag : tags) vorbis_comment_add(&comment, tag.c_str());
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 0x0B5A11);  // a fixed serial number keeps the file the same

    std::string out;
    ogg_page page;
    ogg_packet header, commentHeader, codeHeader;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    // The three headers must come first and in this order; the flush after them makes the audio
    // start on a new page.
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    while (ogg_stream_flush(&stream, &page) != 0) appendPage(out, page);

    auto drain = [&] {
        ogg_packet packet;
        // Takes out every block the encoder can finish so far. Only full pages are appended; the
        // rest waits in the stream for later packets or the final flush.
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) appendPage(out, page);
            }
        }
    };
    const size_t n = std::min(left.size(), right.size());
    constexpr size_t kChunk = 4096;
    for (size_t at = 0; at < n; at += kChunk) {
        // 10000 samples go in as 4096, 4096 and 1808; the count reported to the encoder must match
        // what was filled in.
        const size_t count = std::min(kChunk, n - at);
        float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(count));
        for (size_t i = 0; i < count; ++i) {
            buffer[0][i] = std::clamp(left[at + i], -1.0f, 1.0f);
            buffer[1][i] = std::clamp(right[at + i], -1.0f, 1.0f);
        }
        vorbis_analysis_wrote(&dsp, static_cast<int>(count));
        drain();
    }
    // Zero samples mark the end of the stream, which lets the encoder release its last blocks.
    vorbis_analysis_wrote(&dsp, 0);
    drain();
    while (ogg_stream_flush(&stream, &page) != 0) appendPage(out, page);

    ogg_stream_clear(&stream);
    // The block and the encoder state refer to what was set up before them, so they are cleared in
    // reverse.
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

}  // namespace artgen
