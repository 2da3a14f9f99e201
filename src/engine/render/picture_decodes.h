#pragma once
// Pictures decoded on worker threads while the main thread goes on: a scene that asks for ten
// pictures has them decoded side by side while it builds, and its first frame waits only for
// what is not ready yet. Whoever needs the pixels takes them: a decode under way is waited for,
// one that no worker has begun is done there and then (so the picture needed first never
// queues behind others). A job whose holder lets go of it before a worker reaches it is
// dropped unread. The web build has no threads: every decode happens when it is taken.
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>

#include "engine/render/pixel_area.h"

struct SDL_Surface;

namespace eng {

/// What a decode gives: the pixels, and what drawing needs to know of them.
struct DecodedPicture {
    SDL_Surface* pixels = nullptr;
    bool opaque = false;  // every pixel fully opaque
    PixelArea visible;    // where the pixels that are not fully transparent lie
};

class PictureDecodes {
  public:
    using Decoder = DecodedPicture (*)(const std::string& path);

    /// One picture's decode.
    class Job {
      public:
        Job(std::string path, Decoder decode) : path_(std::move(path)), decode_(decode) {}
        Job(const Job&) = delete;
        Job& operator=(const Job&) = delete;
        ~Job();
        /// Decodes it here unless someone has begun it already.
        void Run();

      private:
        friend class PictureDecodes;
        enum class State { Waiting, Running, Done };
        std::string path_;
        Decoder decode_;
        std::mutex mutex_;
        std::condition_variable done_;
        State state_ = State::Waiting;
        DecodedPicture result_;
    };

    /// Queues the file's decode for a worker (or takes over the one prefetched for it).
    static std::shared_ptr<Job> Start(std::string path, Decoder decode);
    /// Queues the decode of a file a picture will be loaded from soon, before anything asks for
    /// it (the first screen's, while the window opens); the picture's Start takes it over.
    static std::shared_ptr<Job> Prefetch(std::string path, Decoder decode);
    /// Lets go of the prefetched decodes no picture took over (their pixels are freed).
    static void ForgetUnclaimed();
    /// The decode (the caller owns its pixels; none when the file could not be decoded).
    static DecodedPicture Take(Job& job);
    /// Waits for the decodes under way and ends the workers (queued jobs are decoded when
    /// taken); the next Start begins new ones. Called before the picture libraries close.
    static void Stop();
    /// Workers a Start may use on this machine (0: every decode happens when taken).
    static int workers();
};

}  // namespace eng
