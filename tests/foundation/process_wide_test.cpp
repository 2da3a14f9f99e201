// Every process-wide mutable instance of the tree goes back to its start-up value with the
// process's reset, or says why it need not: a reset registered in its file names it, or it
// carries ORB_KEPT_ACROSS_RESETS (a cache kept on purpose) or ORB_RESET_BY (put back by another
// reset). The scan itself is checked on small trees of its own.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "process_wide_scan.h"

namespace {

namespace fs = std::filesystem;

/// "file:line name" of each instance that is neither reset nor marked.
std::vector<std::string> Unaccounted(const fs::path& root) {
    std::vector<std::string> out;
    for (const scan::Instance& i : scan::ProcessWideInstances(root))
        if (!i.reset && !i.marked)
            out.push_back(i.file + ":" + std::to_string(i.line) + " " + i.name);
    return out;
}

TEST(ProcessWide, EveryInstanceOfTheTreeIsResetOrMarked) {
    ASSERT_TRUE(fs::exists(fs::path(ORB_SOURCE_DIR) / "src/engine"));
    const auto all = scan::ProcessWideInstances(ORB_SOURCE_DIR);
    EXPECT_GT(all.size(), 50u);  // the scan reads the tree
    EXPECT_THAT(Unaccounted(ORB_SOURCE_DIR), ::testing::IsEmpty());
}

class ProcessWideScan : public ::testing::Test {
  protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() /
                ("orb-scan-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
    }
    void TearDown() override { fs::remove_all(root_); }
    void Write(const std::string& path, const std::string& text) {
        fs::create_directories((root_ / "src" / path).parent_path());
        std::ofstream(root_ / "src" / path) << text;
    }
    /// "name owner reset|marked|-" of each instance found.
    std::vector<std::string> Found() {
        std::vector<std::string> out;
        for (const scan::Instance& i : scan::ProcessWideInstances(root_))
            out.push_back(i.name + " " + (i.owner.empty() ? "." : i.owner) + " " +
                          (i.reset    ? "reset"
                           : i.marked ? "marked"
                                      : "-"));
        return out;
    }
    fs::path root_;
};

TEST_F(ProcessWideScan, FindsEveryKindOfMutableInstanceAndNoConstantOne) {
    struct Case {
        const char* code;
        std::vector<std::string> found;
    };
    const Case cases[] = {
        {"int& Count() {\n    static int n = 0;\n    return n;\n}\n", {"n Count -"}},
        {"Foo& Foo::Instance() {\n    static Foo foo;\n    return foo;\n}\n", {"foo Instance -"}},
        {"void F() { if (x) { static std::vector<int> v{1, 2}; } }\n", {"v F -"}},
        {"void F() { static std::map<int, std::function<void(int)>> m; }\n", {"m F -"}},
        {"namespace { std::string g_name = \"none\"; }\n", {"g_name . -"}},
        {"namespace a::b {\nFoo* g_current = nullptr;\n}\n", {"g_current . -"}},
        {"inline int counter = 0;\n", {"counter . -"}},
        {"thread_local int t_depth;\n", {"t_depth . -"}},
        {"void F() { thread_local std::string buf; }\n", {"buf F -"}},
        {"class A {\n  public:\n    void F() {}\n\n  private:\n    static inline A* instance_ = "
         "nullptr;\n};\n",
         {"instance_ A -"}},
        {"A* A::instance_ = nullptr;\n", {"instance_ A -"}},
        {"std::vector<int> g_list{1, 2, 3};\n", {"g_list . -"}},
        {"void (*g_hook)() = nullptr;\n", {"g_hook . -"}},
        {"const char* g_label = \"a\";\n", {"g_label . -"}},
        {"auto g_make = [] { return 1; };\n", {"g_make . -"}},
        {"constinit int g_ready = 0;\n", {"g_ready . -"}},
        // Constants, declarations that define nothing, functions and types.
        {"constexpr int kA = 1;\nconst int kB = 2;\nstatic const std::string kC = \"c\";\n"
         "const char* const kD = \"d\";\nconst std::pair<const char*, int> kE[] = {{\"e\", 1}};\n"
         "const Foo& kF = Get();\n",
         {}},
        {"extern int g_elsewhere;\nstatic int Helper(int x);\nint Twice(int x) { return 2 * x; }\n"
         "struct S { static S* instance_; static void F(); int member_ = 0; };\n"
         "class C;\nenum class E { A, B };\nusing Name = std::string;\n"
         "template <class T> T Max(T a, T b) { return a < b ? b : a; }\n",
         {}},
        {"void F() {\n    static constexpr int kMax = 3;\n    static const std::set<int> kSet = "
         "{1};\n"
         "    int x = static_cast<int>(y);\n    auto f = [] { return 0; };\n}\n",
         {}},
        {"// static int commented;\nconst char* kText = R\"(static int quoted;)\" \"\";\n"
         "#define DECLARE static int fromMacro;\n",
         {"kText . -"}},
        {"Foo::Foo() : a_(1), b_{2} {\n    static int built = 0;\n}\n", {"built Foo -"}},
        {"const bool kRegistered = Register([] { static int inLambda; });\n",
         {"inLambda Register -"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        Write("engine/a.cpp", c.code);
        EXPECT_EQ(Found(), c.found);
    }
}

TEST_F(ProcessWideScan, AnInstanceIsAccountedForByAResetThatNamesItOrByAMarker) {
    struct Case {
        const char* header;
        const char* source;
        std::vector<std::string> found;
    };
    const Case cases[] = {
        // Named directly, by the function holding it, by its class.
        {"",
         "int g_n = 0;\nORB_REGISTER_RESET(ResetStage::State, \"n\", [] { g_n = 0; });\n",
         {"g_n . reset"}},
        {"",
         "std::vector<int>& List() {\n    static std::vector<int> list;\n    return list;\n}\n"
         "ORB_REGISTER_RESET(ResetStage::State, \"list\", [] { List().clear(); });\n",
         {"list List reset"}},
        {"class A {\n    static inline int count_ = 0;\n};\n",
         "ORB_REGISTER_RESET(ResetStage::State, \"A\", [] { A::Reset(); });\n",
         {"count_ A reset"}},
        // Through a function of the file that names it.
        {"",
         "namespace { int g_level = 1; }\nvoid Level::Restart() { g_level = 1; }\n"
         "ORB_REGISTER_RESET(ResetStage::State, \"level\", [] { Level::Restart(); });\n",
         {"g_level . reset"}},
        // A private member's reset registered through eng::RegisterReset.
        {"",
         "const bool A::kReset = eng::RegisterReset(eng::ResetStage::State, \"A\", [] {\n"
         "    Instance() = A();\n});\nA& A::Instance() {\n    static A a;\n    return a;\n}\n",
         {"a Instance reset"}},
        // Marked on its line or the one above.
        {"",
         "ORB_KEPT_ACROSS_RESETS(\"loaded once\");\nstd::map<int, int> g_cache;\n",
         {"g_cache . marked"}},
        {"",
         "void F() {\n    ORB_RESET_BY(\"World\");\n    static int alive;\n}\n",
         {"alive F marked"}},
        // Neither: a reset of something else, a reset whose text only mentions it in a string,
        // a marker two lines up.
        {"",
         "int g_a = 0;\nint g_b = 0;\nORB_REGISTER_RESET(ResetStage::State, \"g_b\", [] { g_a = 0; "
         "});\n",
         {"g_a . reset", "g_b . -"}},
        {"", "ORB_KEPT_ACROSS_RESETS(\"old\");\n\nint g_far = 0;\n", {"g_far . -"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.header) + "|" + c.source);
        if (*c.header) Write("game/a.h", c.header);
        Write("game/a.cpp", c.source);
        EXPECT_EQ(Found(), c.found);
        fs::remove_all(root_);
    }
}

TEST_F(ProcessWideScan, TheTreeCheckNamesTheFileAndLineOfWhatIsNeitherResetNorMarked) {
    Write("game/ok.cpp",
          "int g_kept = 0;\nORB_REGISTER_RESET(ResetStage::State, \"k\", [] { "
          "g_kept = 0; });\n");
    Write("game/b.h", "#pragma once\nclass B {\n    static inline B* instance_ = nullptr;\n};\n");
    EXPECT_THAT(Unaccounted(root_), ::testing::ElementsAre("src/game/b.h:3 instance_"));
}

}  // namespace
