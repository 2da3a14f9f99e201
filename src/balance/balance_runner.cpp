/*
 * Spawns one child process per career, keeps a limited number alive at once and polls them until
 * the last has ended. Parent and children share no memory: each child writes a report, a timeline
 * and a log under paths that FilesOf derives from the seed, so launching, progress counting and
 * the final reading agree on them. A comparison report is parsed before any career starts, so a
 * bad one costs no run time. Once every child is reaped, the files are read into the Career
 * records, which go first to balance.json and then to the plot.
 */
#include "balance/balance_runner.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <thread>
#include <vector>

#include "balance/balance_plot.h"
#include "balance/career_summary.h"

extern char** environ;

namespace balance {
namespace {

namespace fs = std::filesystem;

// 60 frames a second for 60 seconds, so a 60-minute career asks for 216,000 frames.
constexpr int kFramesPerMinute = 60 * 60;

struct CareerFiles {
    fs::path dir, data, report, timeline, log;
};

// Only builds paths and creates nothing, so it can be called again at any time: seed 3 gives
// careers/seed-3 under the output folder.
CareerFiles FilesOf(const fs::path& out, uint64_t seed) {
    const fs::path dir = out / "careers" / ("seed-" + std::to_string(seed));
    return {dir, dir / "data", dir / "report.json", dir / "timeline.jsonl", dir / "log.txt"};
}

/// Starts one career; its output goes to its log file. -1 when it could not start.
pid_t StartCareer(const BalanceOptions& o, uint64_t seed, const CareerFiles& f) {
    std::error_code ec;
    // An earlier run's folder must go first: its old timeline would count as progress and its old
    // report could be read as this run's result. Creating the data folder also creates the career
    // folder around it, which the log file needs.
    fs::remove_all(f.dir, ec);
    fs::create_directories(f.data, ec);
    if (ec) return -1;
    // The frame count is computed in 64 bits because a 32-bit product would overflow above 596,523
    // minutes.
    std::vector<std::string> args = {o.executable,
                                     "--headless",
                                     "--autoplay",
                                     "--frames",
                                     std::to_string(int64_t{o.minutes} * kFramesPerMinute),
                                     "--seed",
                                     std::to_string(seed),
                                     "--data-dir",
                                     f.data.string(),
                                     "--report",
                                     f.report.string(),
                                     "--timeline",
                                     f.timeline.string()};
    if (!o.hostSettings.empty()) args.insert(args.end(), {"--host-settings", o.hostSettings});
    if (!o.tablesDir.empty()) args.insert(args.end(), {"--tables", o.tablesDir});
    // The pointers lead into the strings of args, so args must not change from here until the
    // spawn. The closing null marks the end of the list for posix_spawn.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    // The child carries these out in the order they were added. Stderr is duplicated from stdout
    // after the log is opened, so both share one file offset and do not overwrite each other.
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, f.log.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t pid = -1;
    // posix_spawn returns an error number instead of setting errno, and takes the path as given,
    // without searching PATH.
    const int failed =
        posix_spawn(&pid, o.executable.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return failed ? -1 : pid;
}

// Counts newlines, so a last line still being written is left out; a file that does not exist yet
// gives 0.
size_t LinesIn(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return static_cast<size_t>(
        std::count(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>(), '\n'));
}

// On a terminal, Show redraws a single line in place; elsewhere Finished prints one line per
// career, so a captured log is not filled with bars.
class Progress {
  public:
    Progress(int careers, int minutes)
        : careers_(careers),
          total_(static_cast<size_t>(careers) * minutes),
          tty_(isatty(STDERR_FILENO)) {}

    void Show(size_t minutesDone, int careersDone) {
        if (!tty_) return;
        constexpr int kWidth = 40;
        // The cap at 1 keeps the count of dashes from going below zero, and an empty total shows
        // as full. For example, 480 of 960 minutes gives 0.5: 20 hashes, 20 dashes, 50%.
        const double share = total_ ? std::min(1.0, double(minutesDone) / double(total_)) : 1;
        const int filled = static_cast<int>(share * kWidth);
        std::string bar(static_cast<size_t>(filled), '#');
        bar.append(static_cast<size_t>(kWidth - filled), '-');
        std::fprintf(stderr, "\r[%s] %3d%%  %d/%d careers, %zu/%zu minutes", bar.c_str(),
                     static_cast<int>(share * 100), careersDone, careers_, minutesDone, total_);
        std::fflush(stderr);
    }
    void Finished(uint64_t seed, int code) {
        if (tty_) return;
        std::fprintf(stderr, "balance: career of seed %llu ended with %d\n",
                     static_cast<unsigned long long>(seed), code);
    }
    void Done() {
        if (tty_) std::fprintf(stderr, "\n");
    }

  private:
    int careers_;
    size_t total_;
    bool tty_;
};

// A death by signal follows the shell's convention: signal 9 becomes 137. It is therefore nonzero
// and counts as a failure.
int ExitCodeOf(int status) {
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return -1;
}

}  // namespace

int RunBalance(const BalanceOptions& o) {
    const fs::path out = fs::absolute(o.outDir);
    std::error_code ec;
    fs::create_directories(out / "careers", ec);
    if (ec || !fs::is_directory(out)) {
        std::fprintf(stderr, "balance: cannot make the folder %s\n", out.c_str());
        return 1;
    }
    std::vector<Career> compare;
    int compareMinutes = 0;
    if (!o.compare.empty()) {
        std::ifstream in(o.compare);
        std::string error = "cannot be read";
        auto parsed = nlohmann::json::parse(in, nullptr, false);
        auto careers = in || !parsed.is_discarded()
                           ? CareersFromReport(parsed, compareMinutes, error)
                           : std::nullopt;
        if (!careers) {
            std::fprintf(stderr, "balance: --compare %s: %s\n", o.compare.c_str(), error.c_str());
            return 1;
        }
        compare = std::move(*careers);
    }

    // hardware_concurrency may return 0 when the count is unknown, hence the floor of one.
    const int jobs =
        o.jobs > 0 ? o.jobs : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    const auto start = std::chrono::steady_clock::now();
    // Index i belongs to seed i + 1, and the running map holds these indices.
    std::vector<Career> careers(static_cast<size_t>(o.careers));
    std::map<pid_t, size_t> running;
    Progress progress(o.careers, o.minutes);
    size_t next = 0;
    int done = 0, failures = 0;
    while (next < careers.size() || !running.empty()) {
        while (static_cast<int>(running.size()) < jobs && next < careers.size()) {
            careers[next].seed = next + 1;
            const pid_t pid = StartCareer(o, careers[next].seed, FilesOf(out, next + 1));
            // A career that cannot start counts as done and failed at once, so the others still
            // get their turn.
            if (pid < 0) {
                std::fprintf(stderr, "balance: could not start %s\n", o.executable.c_str());
                careers[next].exitCode = -1;
                ++failures;
                ++done;
            } else {
                running[pid] = next;
            }
            ++next;
        }
        // WNOHANG keeps one long career from holding up the rest, and erase hands back the next
        // iterator, so the walk survives the removal.
        for (auto it = running.begin(); it != running.end();) {
            int status = 0;
            if (waitpid(it->first, &status, WNOHANG) == it->first) {
                Career& c = careers[it->second];
                c.exitCode = ExitCodeOf(status);
                failures += c.exitCode != 0;
                ++done;
                progress.Finished(c.seed, c.exitCode);
                it = running.erase(it);
            } else {
                ++it;
            }
        }
        size_t minutesDone = 0;
        // Finished careers are counted again from their files on each pass, so the sum needs no
        // running state.
        for (size_t i = 0; i < next; ++i) minutesDone += LinesIn(FilesOf(out, i + 1).timeline);
        progress.Show(minutesDone, done);
        // The pause keeps the parent from spinning; a freed slot is refilled on the next pass.
        if (!running.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    progress.Done();

    for (auto& c : careers) {
        const CareerFiles f = FilesOf(out, c.seed);
        std::ifstream in(f.report);
        // With exceptions off, a missing or cut-off report parses to a discarded value, which is
        // no object, so the career's report stays null.
        auto report = nlohmann::ordered_json::parse(in, nullptr, false);
        if (report.is_object()) c.report = std::move(report);
        c.minutes = ReadTimeline(f.timeline.string());
    }
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    nlohmann::ordered_json settings = {{"hostSettings", o.hostSettings},
                                       {"tables", o.tablesDir},
                                       {"jobs", jobs},
                                       {"wallSeconds", std::round(wall * 10) / 10}};
    const fs::path json = out / "balance.json";
    {
        std::ofstream file(json, std::ios::trunc);
        // The folders named are the user's and need not be UTF-8.
        file << ReportJson(careers, o.minutes, settings)
                    .dump(1, ' ', false, nlohmann::ordered_json::error_handler_t::replace)
             << '\n';
        // Closing before the check flushes the buffer, so a write error such as a full disk shows
        // up in fail().
        file.close();
        if (file.fail()) {
            std::fprintf(stderr, "balance: could not write %s\n", json.c_str());
            return 1;
        }
    }
    const fs::path png = out / "balance.png";
    std::string error;
    if (!DrawBalancePlot(careers, o.minutes, compare.empty() ? nullptr : &compare, compareMinutes,
                         png.string(), error)) {
        std::fprintf(stderr, "balance: could not draw %s: %s\n", png.c_str(), error.c_str());
        return 1;
    }
    std::printf("balance: %d careers of %d minutes in %.1f s on %d cores: %s, %s\n", o.careers,
                o.minutes, wall, jobs, json.c_str(), png.c_str());
    // Checked last, so that the report and plot exist even when careers failed.
    if (failures) {
        std::fprintf(stderr, "balance: %d careers failed; their logs are in %s\n", failures,
                     (out / "careers").c_str());
        return 1;
    }
    return 0;
}

}  // namespace balance
