// The native half of the JVM test of the bridge: each case calls the installed Java test host
// through the seam, as the game would, and answers what went wrong (or null). The Java driver
// (tests/jni/java/.../JniBridgeTest.java) runs the cases under the JVM's JNI checker.
#include <jni.h>

#include <chrono>
#include <climits>
#include <cstdint>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "host/jni/jni_host.h"

namespace {

// Runs one named case for each call from Java and answers null when it passed, or the findings
// joined into one text. The exported run function looks up the installed host, puts it in a
// Context and passes it with an empty Findings to the function found in kCases. Most cases call
// the host and compare the results exactly, kind included. The held cases share g_held across
// runs, so "hold" must come before "held-reaches-new" and "held-after-uninstall", with the Java
// side changing the installed host in between.
constexpr std::string_view kHostClass = "com.vantorq.orbstrike.gameevent.GameEventHandler";
// The Java host's EMOJI: a rocket, "Orb", the Chinese ball, a check mark, a party popper.
const std::string kEmoji = "\xF0\x9F\x9A\x80 Orb \xE7\x90\x83 \xE2\x9C\x93 \xF0\x9F\x8E\x89";
// The Posts case expects this many numbered messages and then one more with an empty text, so it
// waits for kPosts + 1.
constexpr int kPosts = 1000;

// The kind is printed before the value so that a mismatch between an int 1 and a long 1 can be
// seen in the finding.
std::string Show(const HostValue& v) {
    std::ostringstream out;
    out << HostValueKind(v) << ' ';
    std::visit(
        [&](const auto& x) {
            // std::monostate has no stream operator, so this branch must be dropped at compile
            // time; a run-time test would not build.
            if constexpr (!std::is_same_v<std::decay_t<decltype(x)>, std::monostate>) out << x;
        },
        v);
    return out.str();
}

std::string Show(const HostResult& r) {
    return r.ok() ? Show(r.value) : "failed: " + r.error;
}

/// Collects what a case found wrong; the first few lines are its answer.
struct Findings {
    std::vector<std::string> lines;
    void Expect(bool ok, const std::string& what) {
        // Findings after the tenth are dropped to keep the answer short when a loop fails
        // throughout. The list is not empty by then, so the case still fails.
        if (!ok && lines.size() < 10) lines.push_back(what);
    }
    void ExpectValue(const HostResult& r, const HostValue& want, const std::string& what) {
        // HostValue equality compares the kind as well as the value, so an int 0 that comes back
        // as a long 0 is a finding.
        Expect(r.ok() && r.value == want, what + ": got " + Show(r) + ", want " + Show(want));
    }
    void ExpectError(const HostResult& r, const std::string& want, const std::string& what) {
        Expect(!r.ok() && r.error == want, what + ": got " + Show(r) + ", want failed: " + want);
    }
};

// The env belongs to the thread that called run and must not be used from another one. The host is
// null when nothing is installed, and only the uninstall cases are run that way.
struct Context {
    JNIEnv* env;
    std::shared_ptr<NativeHost> host;
};

void Install(Context& c, Findings& f) {
    // A dynamic_cast of a null pointer gives null, so this check covers a missing host as well as
    // one of another type.
    f.Expect(dynamic_cast<JniHost*>(c.host.get()) != nullptr, "the installed host is a JniHost");
    f.Expect(!NativeHost::GetInstance("com.example.Other"), "no host under another class name");
}

void Kinds(Context& c, Findings& f) {
    // Both ends of each integer range are here, and zero appears as an int and as a long, since
    // the two must come back as different kinds. Floats are compared exactly because nothing on
    // the way may round them.
    const std::vector<HostValue> values = {std::monostate{},
                                           true,
                                           false,
                                           int32_t{0},
                                           int32_t{-7},
                                           int32_t{INT32_MIN},
                                           int32_t{INT32_MAX},
                                           int64_t{0},
                                           int64_t{INT64_MIN},
                                           int64_t{INT64_MAX},
                                           1.5f,
                                           -3.25e-8f,
                                           std::string{},
                                           std::string{"orb"},
                                           kEmoji};
    for (const HostValue& v : values)
        f.ExpectValue(c.host->Call("Echo", {v}), v, "echo " + Show(v));
    // What Java received: the right class and value for each kind.
    f.ExpectValue(
        c.host->Call("Describe", {std::monostate{}, true, int32_t{INT32_MIN}, int64_t{INT64_MAX},
                                  int64_t{INT64_MIN}, 1.5f, std::string{"orb"}}),
        std::string{"null,Boolean:true,Integer:-2147483648,Long:9223372036854775807,"
                    "Long:-9223372036854775808,Float:1.5,String:orb"},
        "describe");
    // No arguments give an empty text, which is a different value from no value at all.
    f.ExpectValue(c.host->Call("Describe", {}), std::string{}, "describe without arguments");
}

void Answers(Context& c, Findings& f) {
    const std::vector<std::pair<std::string, HostValue>> cases = {
        {"true", true},
        {"false", false},
        {"intMin", int32_t{INT32_MIN}},
        {"intMax", int32_t{INT32_MAX}},
        {"longMin", int64_t{INT64_MIN}},
        {"longMax", int64_t{INT64_MAX}},
        {"float", -2.5f},
        {"empty", std::string{}},
        {"null", std::monostate{}},
    };
    // These values are made in Java, so this tests the way back alone. An echo could hide a fault
    // that one direction adds and the other takes away.
    for (const auto& [key, want] : cases) {
        f.ExpectValue(c.host->Call("Answer", {key}), want, "answer " + key);
    }
}

void Text(Context& c, Findings& f) {
    // JNI's own UTF strings use a modified form in which an emoji is two encoded surrogates and
    // NUL is two bytes. Plain UTF-8 therefore needs a conversion of its own, and these calls test
    // it in each direction.
    f.ExpectValue(c.host->Call("IsEmoji", {kEmoji}), true, "emoji reaches Java whole");
    f.ExpectValue(c.host->Call("Answer", {std::string{"emoji"}}), kEmoji, "emoji from Java");
    f.ExpectValue(c.host->Call("Describe", {kEmoji}), "String:" + kEmoji, "emoji described");
    // The length is given because the constructor that takes only a pointer would stop at the NUL
    // and leave just "a".
    const std::string nul("a\0b", 3);
    f.ExpectValue(c.host->Call("Answer", {std::string{"nul"}}), nul, "NUL from Java");
    f.ExpectValue(c.host->Call("Echo", {nul}), nul, "NUL both ways");
    f.ExpectValue(c.host->Call("Answer", {std::string{"loneSurrogate"}}),
                  std::string{"x\xEF\xBF\xBDy"}, "a lone surrogate from Java is replaced");
    f.ExpectValue(c.host->Call("Echo", {std::string(70000, 'x')}), std::string(70000, 'x'),
                  "long text");
    // Broken UTF-8 from the game: each maximal broken part becomes one U+FFFD.
    const std::string r = "\xEF\xBF\xBD";
    // A broken part is as long as the bytes that could still begin a character. E2 82 is a good
    // start that lacks its third byte, so it becomes one replacement; after ED the byte A0 is not
    // allowed, so ED, A0 and 80 are replaced one by one.
    const std::vector<std::pair<std::string, std::string>> broken = {
        {"\xC3\xA9", "\xC3\xA9"},  // a two-byte character stays
        {"ab\xE2\x82", "ab" + r},  // cut short at the end
        {"\xF0\x9F\x98"
         "A",
         r + "A"},                            // an emoji cut short before more text
        {"\xED\xA0\x80", r + r + r},          // an encoded surrogate
        {"\xF4\x90\x80\x80", r + r + r + r},  // past U+10FFFF
        {"\xE0\x80\x80", r + r + r},          // overlong
        {"\xFF\xC0\x80!", r + r + r + "!"},   // bytes that never start a character
    };
    for (const auto& [in, want] : broken) {
        f.ExpectValue(c.host->Call("Echo", {in}), want,
                      "broken UTF-8 " + std::to_string(in.size()));
    }
}

void Exceptions(Context& c, Findings& f) {
    f.ExpectError(c.host->Call("Throw", {}),
                  "java.lang.IllegalStateException: no ad is ready: \xE5\xB9\xBF\xE5\x91\x8A "
                  "\xF0\x9F\x98\x80",
                  "a Java exception");
    // JNI allows hardly any calls while an exception is pending, so this one works only if the
    // call before it cleared the exception.
    f.ExpectValue(c.host->Call("Echo", {int32_t{1}}), int32_t{1}, "a call after the exception");
    f.ExpectError(c.host->Call("NoSuchBridge", {}), "method not found: NoSuchBridge",
                  "a method the host does not have");
    f.ExpectError(c.host->Call("Answer", {std::string{"double"}}),
                  "the host answered a java.lang.Double, which is not a value of the bridge",
                  "an answer of another class");
    // Echo without arguments makes the Java host read past its array. The rest of the message is
    // worded by the JVM, so only the class name is looked for.
    const HostResult outOfRange = c.host->Call("Echo", {});
    f.Expect(!outOfRange.ok() &&
                 outOfRange.error.find("ArrayIndexOutOfBoundsException") != std::string::npos,
             "a host's own fault: " + Show(outOfRange));
}

/// Every path of a call, many times over: a local reference kept by one would add up.
void ManyCalls(Context& c, Findings& f) {
    int bad = 0;
    // Each of the four branches runs 25000 times.
    for (int i = 0; i < 100000; ++i) {
        HostResult r;
        bool ok = false;
        switch (i % 4) {
            case 0:
                r = c.host->Call("Echo", {kEmoji});
                ok = r.ok() && r.value == HostValue{kEmoji};
                break;
            case 1:
                r = c.host->Call("Describe", {int32_t{i}, int64_t{i}, true, 0.5f, std::string{}});
                // The described text changes with i, so only its kind is checked.
                ok = r.ok() && r.value.index() == kHostKind<std::string>;
                break;
            case 2:
                // When i is 2, 402, 802 and so on, 250 times in all, Java throws; the other rounds
                // of this branch get a Double back. Both must end as a failed result.
                r = c.host->Call(i % 400 == 2 ? "Throw" : "Answer", {std::string{"double"}});
                ok = !r.ok();
                break;
            default:
                r = c.host->Call("Answer", {std::string{"longMax"}});
                ok = r.ok() && r.value == HostValue{int64_t{INT64_MAX}};
        }
        // The counter rises only on a failure, because && stops early when ok is true, and only
        // the first three failures are reported.
        if (!ok && bad++ < 3) f.Expect(false, "call " + std::to_string(i) + ": " + Show(r));
    }
}

void ForeignThread(Context& c, Findings& f) {
    // A JNIEnv is valid on one thread only, while the JavaVM is shared by the whole process, so
    // the worker asks the VM for its own state.
    JavaVM* vm = nullptr;
    c.env->GetJavaVM(&vm);
    // The worker alone writes this list and it is read only after the join, so it needs no lock.
    std::vector<std::string> found;
    std::thread worker([&] {
        void* env = nullptr;
        // The thread must start detached, or the calls below would not show that the host attaches
        // it.
        if (vm->GetEnv(&env, JNI_VERSION_1_6) != JNI_EDETACHED) found.push_back("already attached");
        // The first call has to attach the thread, and the later ones have to work on a thread
        // that is already attached.
        for (int i = 0; i < 3; ++i) {
            HostResult r = c.host->Call("ThreadName", {});
            if (!r.ok() || r.value != HostValue{std::string{"orb native"}})
                found.push_back("call " + std::to_string(i) + ": " + Show(r));
        }
        // The thread stays attached between calls and is not detached after each one.
        if (vm->GetEnv(&env, JNI_VERSION_1_6) != JNI_OK) found.push_back("not attached after");
    });
    worker.join();
    for (const std::string& line : found) f.Expect(false, "thread: " + line);
}

/// Takes the posts of the driver's second thread while it still posts, as the game's frames do.
void Posts(Context& c, Findings& f) {
    std::vector<HostMessage> taken;
    // The deadline turns a lost message into a finding; without it this loop would wait forever.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    int takes = 0;
    while (taken.size() < kPosts + 1 && std::chrono::steady_clock::now() < deadline) {
        for (HostMessage& m : c.host->TakeMessages()) taken.push_back(std::move(m));
        ++takes;
        // The short pause spreads the takes over the time the other thread is posting, so messages
        // arrive between takes as well as before them.
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    f.Expect(taken.size() == kPosts + 1, "took " + std::to_string(taken.size()) + " messages in " +
                                             std::to_string(takes) + " takes");
    // The bound on taken.size() lets the messages that did arrive be checked when some are lost.
    // Order counts too: message 100 must read "103:100" followed by a space and the emoji, and
    // message 101 just "103:101".
    for (size_t i = 0; i < taken.size() && i < kPosts; ++i) {
        std::string want = "103:" + std::to_string(i) + (i % 100 == 0 ? " \xF0\x9F\x8E\x89" : "");
        f.Expect(taken[i].method == "Response" && taken[i].text == want,
                 "message " + std::to_string(i) + ": " + taken[i].method + " " + taken[i].text);
    }
    // The last message is looked at only when the count is right, as it could otherwise be one of
    // the numbered ones.
    if (taken.size() == kPosts + 1) {
        f.Expect(taken.back().method == "GameLog" && taken.back().text.empty(),
                 "a null text arrives empty: " + taken.back().method + " " + taken.back().text);
    }
}

/// The host as the game caches it (GameToPlatform keeps the first instance it gets).
std::shared_ptr<NativeHost> g_held;

void Hold(Context& c, Findings& f) {
    g_held = c.host;
    f.ExpectValue(g_held->Call("Name", {}), std::string{"first"}, "the first activity's host");
}

void HeldReachesNew(Context& c, Findings& f) {
    f.Expect(c.host == g_held, "a new install keeps the same native host");
    // The native object stays the same while the Java object behind it changes, so a pointer
    // cached before the new install must reach the second host.
    f.ExpectValue(g_held->Call("Name", {}), std::string{"second"},
                  "the held host calls the new one");
}

void Uninstall(Context& c, Findings& f) {
    f.Expect(!c.host, "no host after install(name, null)");
}

void HeldAfterUninstall(Context&, Findings& f) {
    // The held pointer is still valid here; what is gone is the Java object behind it, and the
    // call must report that as an error. The "hold" case must have run, or g_held would be null.
    f.ExpectError(g_held->Call("Name", {}), "no Java host object is installed",
                  "a held host after the activity removed its own");
    g_held.reset();
}

// The keys are the names Java passes to run, so a renamed case has to be renamed on both sides.
const std::map<std::string, std::function<void(Context&, Findings&)>, std::less<>> kCases = {
    {"install", Install},
    {"kinds", Kinds},
    {"answers", Answers},
    {"text", Text},
    {"exceptions", Exceptions},
    {"many-calls", ManyCalls},
    {"foreign-thread", ForeignThread},
    {"posts", Posts},
    {"hold", Hold},
    {"held-reaches-new", HeldReachesNew},
    {"uninstall", Uninstall},
    {"held-after-uninstall", HeldAfterUninstall},
};

}  // namespace

// The JVM finds this function by its exported name, which is built from the Java package, class
// and method. Renaming one of these without the others breaks the link.
extern "C" JNIEXPORT jstring JNICALL
Java_com_vantorq_orbstrike_host_test_JniBridgeTest_run(JNIEnv* env, jclass, jstring name) {
    const std::string caseName = orbjni::ToUtf8(env, name);
    // The host is looked up again in each run, so a case sees what is installed at that moment.
    Context context{env, NativeHost::GetInstance(kHostClass)};
    Findings findings;
    auto it = kCases.find(caseName);
    if (it == kCases.end()) {
        findings.Expect(false, "no case " + caseName);
    } else if (!context.host && caseName != "uninstall" && caseName != "held-after-uninstall") {
        // The other cases use the host without a null check, so they must not run without one.
        // "uninstall" expects the null and "held-after-uninstall" uses only g_held.
        findings.Expect(false, "no host installed");
    } else {
        it->second(context, findings);
    }
    if (findings.lines.empty()) return nullptr;
    std::string text;
    for (const std::string& line : findings.lines) text += (text.empty() ? "" : "; ") + line;
    return orbjni::ToJava(env, text);
}

extern "C" JNIEXPORT void JNICALL
Java_com_vantorq_orbstrike_host_test_JniBridgeTest_leakLocalReferences(JNIEnv* env, jclass,
                                                                       jint count) {
    // None of these local references is deleted, so all of them stay alive together until the
    // function returns to Java.
    for (jint i = 0; i < count; ++i) env->NewStringUTF("kept");
}
