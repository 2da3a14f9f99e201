/*
 * Decodes pictures on a small pool of threads, or on the thread that takes them if no worker got
 * there first. Start makes a job or claims a prefetched one, the pool queues it by weak pointer,
 * and Take runs it if it still waits, then waits until it is done. A job's state, under its own
 * mutex, decides who decodes it, so the decoder runs once per job. The pool's mutex guards the
 * queue and the prefetched jobs and is not held during a decode.
 */
#include "engine/render/picture_decodes.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <deque>
#include <map>
#include <thread>
#include <vector>

#include "engine/core/process_state.h"

namespace eng {

namespace {

#ifdef __EMSCRIPTEN__
constexpr bool kThreads = false;  // built without pthreads
#else
constexpr bool kThreads = true;
#endif

// A few threads: a start-up asks for a handful of large pictures at once, and the machine has
// other work (the driver's own threads, the audio).
int WorkerCount() {
    if (!kThreads) return 0;
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    // 8 cores give 3 workers, 2 give 1. hardware_concurrency may return 0 for unknown, which also
    // ends up as 1.
    return std::clamp(cores - 1, 1, 3);
}

class Workers {
  public:
    ~Workers() { Stop(); }

    void Add(const std::shared_ptr<PictureDecodes::Job>& job) {
        std::lock_guard<std::mutex> lock(mutex_);
        // True for the first job and again after Stop, which is why stopping_ is reset here.
        if (threads_.empty()) {
            // The picture library sets itself up once, here on the caller's thread, not
            // racing in the workers.
            IMG_Init(IMG_INIT_PNG);
            stopping_ = false;
            for (int i = 0; i < WorkerCount(); ++i) threads_.emplace_back([this] { Serve(); });
        }
        queue_.push_back(job);
        wake_.notify_one();
    }

    void Keep(const std::string& path, std::shared_ptr<PictureDecodes::Job> job) {
        std::lock_guard<std::mutex> lock(mutex_);
        // emplace leaves an earlier entry in place: a second prefetch of the same path is held by
        // its caller alone.
        prefetched_.emplace(path, std::move(job));
    }

    std::shared_ptr<PictureDecodes::Job> Claim(const std::string& path) {
        std::lock_guard<std::mutex> lock(mutex_);
        const auto it = prefetched_.find(path);
        if (it == prefetched_.end()) return nullptr;
        auto job = std::move(it->second);
        prefetched_.erase(it);
        return job;
    }

    void ForgetUnclaimed() {
        // Declared before the lock, so it is destroyed after the unlock and the pixels are freed
        // without holding up the workers.
        std::map<std::string, std::shared_ptr<PictureDecodes::Job>> gone;
        std::lock_guard<std::mutex> lock(mutex_);
        gone.swap(prefetched_);
    }

    void Stop() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
            queue_.clear();
            prefetched_.clear();
        }
        wake_.notify_all();
        // Joined with the mutex released: a worker needs it to wake and see stopping_, so holding
        // it here would deadlock.
        for (std::thread& t : threads_) t.join();
        threads_.clear();
    }

  private:
    void Serve();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::weak_ptr<PictureDecodes::Job>> queue_;
    std::vector<std::thread> threads_;
    std::map<std::string, std::shared_ptr<PictureDecodes::Job>> prefetched_;
    bool stopping_ = false;
};

Workers& TheWorkers() {
    ORB_KEPT_ACROSS_RESETS("worker threads; they hold nothing of a run once their jobs are done");
    static Workers workers;
    return workers;
}

void Workers::Serve() {
    for (;;) {
        std::shared_ptr<PictureDecodes::Job> job;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (stopping_) return;
            job = queue_.front().lock();  // null: its picture went before it was reached
            queue_.pop_front();
        }
        // If the holder let go meanwhile, this is the last reference, and the job and its pixels
        // are freed on the worker.
        if (job) job->Run();
    }
}

}  // namespace

PictureDecodes::Job::~Job() {
    if (result_.pixels) SDL_FreeSurface(result_.pixels);
}

void PictureDecodes::Job::Run() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // A second caller returns at once, perhaps before the decode has finished; that is why
        // Take waits afterwards.
        if (state_ != State::Waiting) return;
        state_ = State::Running;
    }
    const DecodedPicture decoded = decode_(path_);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        result_ = decoded;
        state_ = State::Done;
    }
    done_.notify_all();
}

std::shared_ptr<PictureDecodes::Job> PictureDecodes::Start(std::string path, Decoder decode) {
    // Matched by path alone: a prefetched job keeps the decoder it was made with.
    if (auto prefetched = TheWorkers().Claim(path)) return prefetched;
    auto job = std::make_shared<Job>(std::move(path), decode);
    if (kThreads) TheWorkers().Add(job);
    return job;
}

std::shared_ptr<PictureDecodes::Job> PictureDecodes::Prefetch(std::string path, Decoder decode) {
    auto job = std::make_shared<Job>(path, decode);
    if (!kThreads) return job;  // kept by nobody: it would only be decoded when taken anyway
    TheWorkers().Add(job);
    TheWorkers().Keep(path, job);
    return job;
}

void PictureDecodes::ForgetUnclaimed() {
    TheWorkers().ForgetUnclaimed();
}

DecodedPicture PictureDecodes::Take(Job& job) {
    job.Run();  // here, unless a worker has begun it
    std::unique_lock<std::mutex> lock(job.mutex_);
    job.done_.wait(lock, [&job] { return job.state_ == Job::State::Done; });
    const DecodedPicture decoded = job.result_;
    // Emptied so that the job's destructor does not free pixels the caller now owns. A second Take
    // gets an empty picture.
    job.result_ = {};
    return decoded;
}

void PictureDecodes::Stop() {
    if (kThreads) TheWorkers().Stop();
}

int PictureDecodes::workers() {
    return WorkerCount();
}

}  // namespace eng
