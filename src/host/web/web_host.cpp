/*
 * Passes rewarded videos, full-screen ads and analytics lines to a page function and turns its
 * text answers back into typed results. The constructor registers handlers that ask what covers
 * the game, let AdRules decide, and then ask the page to show the ad. These questions go through
 * AskPage, which logs a bad answer and returns a failure, so its callers check ok() before they
 * read the value. What is on show is not remembered here: the page is asked anew for each call.
 */
#include "host/web/web_host.h"

#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "host/web/host_value_codec.h"

namespace {

// Positions in the value variant, which AskPage compares with index().
constexpr size_t kBool = kHostKind<bool>, kInt = kHostKind<int32_t>, kText = kHostKind<std::string>;

// A reply as a log line shows it: at most 200 bytes, cut at a UTF-8 boundary.
std::string Shortened(const std::string& text) {
    constexpr size_t kMost = 200;
    if (text.size() <= kMost) return text;
    // Looks at the first byte to be dropped: with a three-byte character at bytes 199 to 201, byte
    // 200 is a continuation, so the cut steps back to 199 and the whole character goes.
    size_t cut = kMost;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return text.substr(0, cut) + "…";
}

}  // namespace

WebHost::WebHost(HostSettings settings, const std::filesystem::path& dataDir, Page page)
    : DesktopHost(std::move(settings), dataDir / AnalyticsLog::kFileName,
                  dataDir / CashProgramme::kFileName),
      page_(std::move(page)) {
    // Set in the body, when page_ already holds its function. A failed call and an answer of false
    // both tell the sink that the line was not kept.
    analytics().SetSink([this](const std::string& line) {
        const HostResult kept = AskPage(kStoreAnalytics, {line}, kBool);
        return kept.ok() && std::get<bool>(kept.value);
    });
    Define("WatchVideoBridge", {}, [this](const HostArgs&) {
        const AdRules::VideoAnswer answer = AdRules::WatchVideo(PageShowing());
        // A video the rules refuse is not asked of the page at all.
        bool shown = answer.show && ShowOnPage(AdRules::Showing::RewardedVideo);
        // Refused over a full-screen ad, or the page could not show it: no video will answer.
        if (answer.replyClosed || (answer.show && !shown)) PostResponse(AdRules::VideoReply(false));
        return HostResult::Value(shown);
    });
    Define("PlayAdsBridge", {kInt}, [this](const HostArgs& a) {
        if (AdRules::FullAdDue(this->settings(), std::get<int32_t>(a[0]), PageShowing()))
            ShowOnPage(AdRules::Showing::FullScreenAd);
        return HostResult{};
    });
}

std::shared_ptr<WebHost> WebHost::Create(const std::filesystem::path& settingsFile, Page page) {
    return std::make_shared<WebHost>(HostSettings::Load(settingsFile), eng::Paths::DataDir(),
                                     std::move(page));
}

HostResult WebHost::AskPage(std::string_view method, const HostArgs& args, size_t kind) {
    // A missing function becomes an error text, so it takes the same path as a failure the page
    // reports.
    const std::string text = page_ ? page_(method, HostValueCodec::EncodeArgs(args))
                                   : std::string(R"({"error":"no page"})");
    HostValueCodec::Reply reply = HostValueCodec::ParseReply(text);
    if (!reply.garbled.empty()) {
        eng::Log::Warning("web host: the page's answer to " + std::string(method) +
                          " is garbled (" + reply.garbled + "): " + Shortened(text));
        return reply.result;
    }
    if (!reply.result.ok()) {
        eng::Log::Warning("web host: the page's " + std::string(method) +
                          " failed: " + Shortened(reply.result.error));
        return reply.result;
    }
    // Callers read the value with std::get, which throws on another alternative, so a wrong kind
    // has to become a failure here.
    if (reply.result.value.index() != kind) {
        eng::Log::Warning("web host: the page answered " + std::string(method) + " with a " +
                          std::string(HostValueKind(reply.result.value)) + ", not a " +
                          std::string(HostValueKind(kind)));
        return HostResult::Fail("the page's answer is of another kind");
    }
    return reply.result;
}

AdRules::Showing WebHost::PageShowing() {
    const HostResult r = AskPage(kAdShowing, {}, kText);
    if (!r.ok()) return AdRules::Showing::FullScreenAd;
    const std::string& what = std::get<std::string>(r.value);
    if (what == "none") return AdRules::Showing::Nothing;
    if (what == "video") return AdRules::Showing::RewardedVideo;
    // "full" reaches the same return without the warning.
    if (what != "full")
        eng::Log::Warning("web host: the page says \"" + Shortened(what) +
                          "\" covers the game; taken as a full-screen ad");
    return AdRules::Showing::FullScreenAd;
}

bool WebHost::ShowOnPage(AdRules::Showing kind) {
    const bool video = kind == AdRules::Showing::RewardedVideo;
    const HostResult r = AskPage(kShowAd,
                                 {std::string(video ? "video" : "full"),
                                  std::string(video ? AdRules::kVideoTitle : AdRules::kFullAdTitle),
                                  video ? AdRules::kVideoSeconds : AdRules::kFullAdSeconds},
                                 kBool);
    return r.ok() && std::get<bool>(r.value);
}
