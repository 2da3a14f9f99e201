#pragma once
// Finds the process-wide mutable instances of a source tree by reading its files: variables at
// namespace scope (inline, static, thread_local or plain), static data members defined in a
// class (inline) or out of it, and function-local statics. Constant data (constexpr, const
// objects) and declarations that define nothing (extern, a static member's declaration) are
// left out. For each it tells whether a reset registered in the same file names it (the
// instance, the function that holds it or its class; a header's resets sit in the .cpp of the
// same name) or whether it carries ORB_KEPT_ACROSS_RESETS or ORB_RESET_BY on its line or the
// line above.
// It reads tokens, not a full grammar: the code it must understand is this tree's own style.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace scan {

namespace fs = std::filesystem;

/// One process-wide instance found.
struct Instance {
    std::string file;  // from the top of the tree
    int line = 0;
    std::string name;     // the variable
    std::string owner;    // the function holding it or the class it belongs to ("" for none)
    bool reset = false;   // a reset of its file names it
    bool marked = false;  // ORB_KEPT_ACROSS_RESETS or ORB_RESET_BY stands on its line or above
};

struct Token {
    std::string text;
    int line = 0;
};

/// The text with comments, the contents of string and character literals and preprocessor
/// lines blanked out (line breaks kept, so lines still count).
inline std::string Blanked(const std::string& in) {
    std::string out = in;
    size_t i = 0;
    const size_t n = in.size();
    bool lineStart = true;
    auto blank = [&](size_t from, size_t to) {
        for (size_t k = from; k < to && k < n; ++k)
            if (out[k] != '\n') out[k] = ' ';
    };
    while (i < n) {
        const char c = in[i];
        if (lineStart && (c == ' ' || c == '\t')) {
            ++i;
            continue;
        }
        if (lineStart && c == '#') {  // a directive, with its continued lines
            size_t j = i;
            while (j < n && !(in[j] == '\n' && in[j - 1] != '\\')) ++j;
            blank(i, j);
            i = j;
            continue;
        }
        lineStart = false;
        if (c == '\n') {
            lineStart = true;
            ++i;
        } else if (c == '/' && i + 1 < n && in[i + 1] == '/') {
            const size_t j = in.find('\n', i);
            blank(i, j == std::string::npos ? n : j);
            i = j == std::string::npos ? n : j;
        } else if (c == '/' && i + 1 < n && in[i + 1] == '*') {
            const size_t j = in.find("*/", i + 2);
            const size_t end = j == std::string::npos ? n : j + 2;
            blank(i, end);
            i = end;
        } else if (c == 'R' && i + 1 < n && in[i + 1] == '"' &&
                   (i == 0 ||
                    !(std::isalnum(static_cast<unsigned char>(in[i - 1])) || in[i - 1] == '_'))) {
            const size_t open = in.find('(', i);
            const std::string close = ")" + in.substr(i + 2, open - i - 2) + "\"";
            const size_t j = in.find(close, open);
            const size_t end = j == std::string::npos ? n : j + close.size();
            blank(i + 2, end - 1);
            i = end;
        } else if (c == '"' || (c == '\'' && !(i > 0 && std::isxdigit(static_cast<unsigned char>(
                                                            in[i - 1]))))) {  // not 1'000
            size_t j = i + 1;
            while (j < n && in[j] != c && in[j] != '\n') j += in[j] == '\\' ? 2 : 1;
            blank(i + 1, j);
            i = j + 1;
        } else {
            ++i;
        }
    }
    return out;
}

inline std::vector<Token> Tokens(const std::string& code) {
    std::vector<Token> tokens;
    int line = 1;
    for (size_t i = 0; i < code.size();) {
        const unsigned char c = static_cast<unsigned char>(code[i]);
        if (c == '\n') ++line;
        if (std::isspace(c)) {
            ++i;
        } else if (std::isalnum(c) || c == '_') {
            size_t j = i;
            while (j < code.size() &&
                   (std::isalnum(static_cast<unsigned char>(code[j])) || code[j] == '_'))
                ++j;
            tokens.push_back({code.substr(i, j - i), line});
            i = j;
        } else if (c == '"' || c == '\'') {  // a blanked literal: one token
            size_t j = code.find(static_cast<char>(c), i + 1);
            if (j == std::string::npos) j = code.size() - 1;
            tokens.push_back({"\"\"", line});
            i = j + 1;
        } else {
            static const char* kPairs[] = {"::", "->", "==", "!=", "<=", ">=", "&&", "||", "+=",
                                           "-=", "*=", "/=", "|=", "&=", "^=", "%=", "<<="};
            std::string text(1, static_cast<char>(c));
            for (const char* p : kPairs)
                if (code.compare(i, std::char_traits<char>::length(p), p) == 0) text = p;
            tokens.push_back({text, line});
            i += text.size();
        }
    }
    return tokens;
}

inline bool IsIdentifier(const std::string& t) {
    return !t.empty() && (std::isalpha(static_cast<unsigned char>(t[0])) || t[0] == '_');
}

inline bool Has(const std::vector<Token>& ts, const std::string& word) {
    for (const Token& t : ts)
        if (t.text == word) return true;
    return false;
}

/// The statement without its leading attributes ([[...]]) and access labels (public:).
inline std::vector<Token> Trimmed(std::vector<Token> ts) {
    for (bool changed = true; changed;) {
        changed = false;
        if (ts.size() >= 2 && ts[0].text == "[" && ts[1].text == "[") {
            size_t j = 2;
            while (j + 1 < ts.size() && !(ts[j].text == "]" && ts[j + 1].text == "]")) ++j;
            ts.erase(ts.begin(), ts.begin() + static_cast<long>(std::min(j + 2, ts.size())));
            changed = true;
        } else if (ts.size() >= 2 && ts[1].text == ":" &&
                   (ts[0].text == "public" || ts[0].text == "private" ||
                    ts[0].text == "protected")) {
            ts.erase(ts.begin(), ts.begin() + 2);
            changed = true;
        }
    }
    return ts;
}

/// Where a declaration's declarator ends: the first of = { ( [ ; , at the top level (outside
/// template brackets), or ts.size().
inline size_t DeclaratorEnd(const std::vector<Token>& ts) {
    int angle = 0;
    for (size_t i = 0; i < ts.size(); ++i) {
        const std::string& t = ts[i].text;
        if (t == "<") ++angle;
        if (t == ">" && angle > 0) --angle;
        if (angle > 0) continue;
        if (t == "=" || t == "{" || t == "{}" || t == "(" || t == "[" || t == ";" || t == ",")
            return i;
    }
    return ts.size();
}

/// A declaration found: the variable's name, its line and its class qualifier ("A" of A::x).
struct Declared {
    std::string name;
    std::string qualifier;
    int line = 0;
};

/// Reads ts (trimmed) as a variable definition; false for anything else (a function, a type, a
/// constant, a declaration that defines nothing).
inline bool ReadVariable(const std::vector<Token>& ts, Declared& out) {
    if (ts.empty()) return false;
    static const std::set<std::string> kNotVariables = {
        "using",  "typedef", "template", "friend", "static_assert", "namespace", "return",
        "class",  "struct",  "union",    "enum",   "operator",      "constexpr", "consteval",
        "extern", "virtual", "explicit", "delete", "default",       "concept",   "requires"};
    for (const Token& t : ts)
        if (kNotVariables.count(t.text)) return false;
    size_t end = DeclaratorEnd(ts);
    size_t nameAt = std::string::npos;
    if (end < ts.size() && ts[end].text == "(") {
        // A function pointer, void (*name)(...), or a function.
        if (end + 2 < ts.size() && (ts[end + 1].text == "*" || ts[end + 1].text == "&") &&
            IsIdentifier(ts[end + 2].text)) {
            nameAt = end + 2;
            end = end + 1;
        } else {
            return false;
        }
    } else {
        if (end == 0 || !IsIdentifier(ts[end - 1].text)) return false;
        nameAt = end - 1;
    }
    // The type: what stands before the name and its qualifiers; none means no declaration.
    size_t typeEnd = nameAt;
    while (typeEnd >= 2 && ts[typeEnd - 1].text == "::" && IsIdentifier(ts[typeEnd - 2].text))
        typeEnd -= 2;
    if (end < ts.size() && ts[end].text == "*") typeEnd = end;  // function pointer
    bool anyType = false;
    size_t lastPointer = std::string::npos;
    bool constAfterPointer = false, anyConst = false;
    int angle = 0;
    for (size_t i = 0; i < typeEnd; ++i) {
        const std::string& t = ts[i].text;
        if (t == "<") ++angle;
        if (t == ">" && angle > 0) --angle;
        if (angle > 0) continue;  // a template's arguments say nothing of the object
        if (IsIdentifier(t) && t != "static" && t != "inline" && t != "thread_local" &&
            t != "const" && t != "mutable" && t != "volatile" && t != "constinit")
            anyType = true;
        if (t == "*" || t == "&" || t == "&&") {
            lastPointer = i;
            constAfterPointer = false;
        }
        if (t == "const") {
            anyConst = true;
            if (lastPointer != std::string::npos) constAfterPointer = true;
        }
    }
    if (!anyType) return false;
    const bool reference = lastPointer != std::string::npos && ts[lastPointer].text != "*";
    if (lastPointer == std::string::npos ? anyConst : (constAfterPointer && !reference))
        return false;
    if (reference && anyConst && !constAfterPointer) {
        // const T& name = ...: a view of constant data.
        return false;
    }
    out.name = ts[nameAt].text;
    out.line = ts[nameAt].line;
    out.qualifier = nameAt >= 2 && ts[nameAt - 1].text == "::" ? ts[nameAt - 2].text : "";
    return true;
}

enum class Kind { Namespace, Class, Function, Init };

/// The name a block opened by head gives its contents: the class's or the function's.
inline std::string BlockName(const std::vector<Token>& head, Kind kind) {
    if (kind == Kind::Class) {
        for (size_t i = 0; i + 1 < head.size(); ++i)
            if ((head[i].text == "class" || head[i].text == "struct" || head[i].text == "union") &&
                IsIdentifier(head[i + 1].text))
                return head[i + 1].text;
        return "";
    }
    int angle = 0;
    for (size_t i = 1; i < head.size(); ++i) {
        if (head[i].text == "<") ++angle;
        if (head[i].text == ">" && angle > 0) --angle;
        if (angle == 0 && head[i].text == "(" && IsIdentifier(head[i - 1].text))
            return head[i - 1].text;
    }
    return "";
}

inline Kind KindOf(const std::vector<Token>& head) {
    if (Has(head, "namespace")) return Kind::Namespace;
    if (head.size() == 2 && head[0].text == "extern" && head[1].text == "\"\"")
        return Kind::Namespace;
    if (head.empty() || Has(head, "operator")) return Kind::Function;
    if (head.back().text == "]") return Kind::Function;  // a lambda
    int paren = 0, angle = 0;
    bool topParen = false, topAssign = false;
    for (size_t i = 0; i < head.size(); ++i) {
        const std::string& t = head[i].text;
        if (t == "(") topParen |= paren++ == 0 && angle == 0;
        if (t == ")") --paren;
        if (t == "<" && paren == 0) ++angle;
        if (t == ">" && paren == 0 && angle > 0) --angle;
        if (t == "=" && paren == 0 && !(i > 0 && head[i - 1].text == "operator")) topAssign = true;
    }
    if (topAssign) return head.back().text == ")" ? Kind::Function : Kind::Init;
    if (Has(head, "enum")) return Kind::Init;
    if (topParen) return Kind::Function;
    if (Has(head, "class") || Has(head, "struct") || Has(head, "union")) return Kind::Class;
    return Kind::Init;
}

/// Whether a statement so far stands inside an initialiser or a call's arguments (a lambda's
/// body closing there does not end it).
inline bool InsideExpression(const std::vector<Token>& ts) {
    int paren = 0;
    bool assigned = false;
    for (size_t i = 0; i < ts.size(); ++i) {
        if (ts[i].text == "(") ++paren;
        if (ts[i].text == ")") --paren;
        if (ts[i].text == "=" && paren == 0 && !(i > 0 && ts[i - 1].text == "operator"))
            assigned = true;
    }
    return assigned || paren > 0;
}

/// Template brackets still open at the end of ts.
inline int OpenAngles(const std::vector<Token>& ts) {
    int angle = 0;
    for (const Token& t : ts) {
        if (t.text == "<") ++angle;
        if (t.text == ">" && angle > 0) --angle;
    }
    return angle;
}

/// What a file declares: its process-wide instances and the text of its functions by name.
struct FileScan {
    std::vector<Instance> instances;
    std::map<std::string, std::string> bodies;  // overloads' bodies joined
};

/// Reads one file's text.
inline FileScan Scan(const std::string& file, const std::string& text) {
    const std::vector<Token> tokens = Tokens(Blanked(text));
    struct Block {
        Kind kind;
        std::string name;  // the function's or class's
        std::vector<Token> statement;
        size_t start = 0;  // the token that opened it
    };
    std::vector<Block> stack{{Kind::Namespace, "", {}, 0}};
    FileScan scanned;
    std::vector<Instance>& found = scanned.instances;
    std::string lastFunction;  // the last function body closed at namespace or class scope
    auto add = [&](const Declared& d, const std::string& owner) {
        found.push_back({file, d.line, d.name, owner.empty() ? d.qualifier : owner});
    };
    // A statement at namespace or class scope ends: a variable defined there is process-wide.
    auto endStatement = [&](Block& block) {
        const std::vector<Token> ts = Trimmed(block.statement);
        block.statement.clear();
        if (block.kind == Kind::Class && !(Has(ts, "static") && Has(ts, "inline"))) return;
        Declared d;
        if (ReadVariable(ts, d)) add(d, block.kind == Kind::Class ? block.name : "");
    };
    // Inside a function: a statement starting with static or thread_local, read up to the end
    // of its declarator.
    auto localStatic = [&](const Block& block) {
        const std::vector<Token> ts = Trimmed(block.statement);
        if (ts.empty() || (ts[0].text != "static" && ts[0].text != "thread_local")) return;
        Declared d;
        if (ReadVariable(ts, d)) add(d, block.name);
    };
    for (size_t at = 0; at < tokens.size(); ++at) {
        const Token& tok = tokens[at];
        Block& top = stack.back();
        const std::string& t = tok.text;
        if (t == "{") {
            Kind kind =
                top.kind == Kind::Function ? Kind::Function : KindOf(Trimmed(top.statement));
            if (top.kind == Kind::Function) {
                localStatic(top);
                top.statement.clear();
            }
            // A lambda inside an initialiser is a function body.
            if (top.kind == Kind::Init && !top.statement.empty() &&
                (top.statement.back().text == ")" || top.statement.back().text == "]"))
                kind = Kind::Function;
            std::string name =
                top.kind == Kind::Function ? top.name : BlockName(top.statement, kind);
            // A constructor's body after a member's braced initialiser: Foo() : b_{2} {
            if (top.kind != Kind::Function && top.statement.empty() && at > 0 &&
                tokens[at - 1].text == "}")
                name = lastFunction;
            if (top.kind == Kind::Init && kind == Kind::Function) name = top.name;
            stack.push_back({kind, name, {}, at});
            continue;
        }
        if (t == "}") {
            if (stack.size() == 1) continue;  // unbalanced: ignore
            const Kind closed = stack.back().kind;
            const Block done = stack.back();
            stack.pop_back();
            Block& outer = stack.back();
            if (closed == Kind::Function && outer.kind != Kind::Function) lastFunction = done.name;
            if (closed == Kind::Function && outer.kind != Kind::Function && !done.name.empty()) {
                std::string& body = scanned.bodies[done.name];
                for (size_t k = done.start; k <= at; ++k) body += tokens[k].text + " ";
            }
            if (outer.kind == Kind::Function) {
                outer.statement.clear();
            } else if (closed == Kind::Init || closed == Kind::Class ||
                       (closed == Kind::Function && InsideExpression(outer.statement))) {
                outer.statement.push_back({"{}", tok.line});  // the statement goes on to its ;
            } else {
                outer.statement.clear();  // a function's or a namespace's end
            }
            continue;
        }
        top.statement.push_back(tok);
        if (t == ";") {
            top.statement.pop_back();
            if (top.kind == Kind::Function) {
                localStatic(top);
                top.statement.clear();
            } else if (top.kind == Kind::Init) {
                top.statement.clear();
            } else {
                endStatement(top);
            }
        } else if (top.kind == Kind::Function && (t == "=" || t == "(") &&
                   OpenAngles(top.statement) == 0) {
            // static T x = ...; static T x(...): the declarator ends here.
            const std::vector<Token> ts = Trimmed(top.statement);
            if (!ts.empty() && (ts[0].text == "static" || ts[0].text == "thread_local")) {
                std::vector<Token> head = top.statement;
                Block probe{Kind::Function, top.name, head};
                localStatic(probe);
                top.statement = {{"=", tok.line}};  // nothing more to read in it
            }
        }
    }
    return scanned;
}

/// The text of every reset a file registers (ORB_REGISTER_RESET(...), eng::RegisterReset(...)).
inline std::vector<std::string> ResetsIn(const std::string& text) {
    std::vector<std::string> resets;
    const std::string code = Blanked(text);
    for (const std::string kMacro : {"ORB_REGISTER_RESET(", "eng::RegisterReset("})
        for (size_t at = code.find(kMacro); at != std::string::npos;
             at = code.find(kMacro, at + 1)) {
            if (at > 0 &&
                (std::isalnum(static_cast<unsigned char>(code[at - 1])) || code[at - 1] == '_'))
                continue;
            int depth = 0;
            size_t end = at + kMacro.size() - 1;
            for (; end < code.size(); ++end) {
                if (code[end] == '(') ++depth;
                if (code[end] == ')' && --depth == 0) break;
            }
            resets.push_back(code.substr(at, end - at));
        }
    return resets;
}

inline bool NamesWord(const std::string& text, const std::string& word) {
    if (word.empty()) return false;
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
        const bool before = at > 0 && (std::isalnum(static_cast<unsigned char>(text[at - 1])) ||
                                       text[at - 1] == '_');
        const size_t after = at + word.size();
        const bool behind =
            after < text.size() &&
            (std::isalnum(static_cast<unsigned char>(text[after])) || text[after] == '_');
        if (!before && !behind) return true;
    }
    return false;
}

inline std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

/// Every process-wide instance under root/src, with whether it is reset or kept on purpose.
inline std::vector<Instance> ProcessWideInstances(const fs::path& root) {
    static const std::set<std::string> kExtensions = {".h", ".hpp", ".cpp", ".cc", ".inl"};
    std::vector<Instance> all;
    if (!fs::exists(root / "src")) return all;
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(root / "src"))
        if (entry.is_regular_file() && kExtensions.count(entry.path().extension().string()))
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    for (const fs::path& path : files) {
        const std::string text = ReadText(path);
        std::vector<std::string> resets = ResetsIn(text);
        if (path.extension() != ".cpp") {
            fs::path source = path;
            source.replace_extension(".cpp");
            if (fs::exists(source))
                for (std::string& r : ResetsIn(ReadText(source))) resets.push_back(std::move(r));
        }
        std::vector<std::string> lines;
        {
            std::istringstream in(text);
            for (std::string line; std::getline(in, line);) lines.push_back(line);
        }
        FileScan scanned = Scan(fs::relative(path, root).generic_string(), text);
        for (Instance& inst : scanned.instances) {
            auto names = [&](const std::string& text) {
                return NamesWord(text, inst.name) || NamesWord(text, inst.owner);
            };
            for (const std::string& reset : resets) {
                inst.reset |= names(reset);
                // A reset may go through a function of the same file that names the instance.
                for (const auto& [function, body] : scanned.bodies)
                    inst.reset |= NamesWord(reset, function) && names(body);
            }
            for (int l = inst.line - 2; l < inst.line && l < static_cast<int>(lines.size()); ++l)
                if (l >= 0)
                    inst.marked |= lines[l].find("ORB_KEPT_ACROSS_RESETS(") != std::string::npos ||
                                   lines[l].find("ORB_RESET_BY(") != std::string::npos;
            all.push_back(std::move(inst));
        }
    }
    return all;
}

}  // namespace scan
