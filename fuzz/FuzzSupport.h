// What every fuzz target shares: the typed errors of a refused input are
// expected; anything else (a logic error, memory running out, a broken round
// trip) is a finding.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

namespace starloom::fuzz {

inline std::string bytesOf(const std::uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

[[noreturn]] inline void finding(const char* what) {
    std::fprintf(stderr, "FINDING: %s\n", what);
    std::abort();
}

inline void check(bool ok, const char* what) {
    if (!ok)
        finding(what);
}

// Runs `body`; a refusal by one of our errors ends the input quietly.
template <class Body> void refusalsExpected(Body body) {
    try {
        body();
    } catch (const std::bad_alloc&) {
        finding("std::bad_alloc");
    } catch (const std::logic_error& e) {
        std::fprintf(stderr, "logic error: %s\n", e.what());
        finding("a logic error escaped");
    } catch (const std::runtime_error&) {
    }
}

// Command-line words: the input split at zero bytes and line feeds.
inline std::vector<std::string> wordsOf(const std::string& bytes) {
    std::vector<std::string> words(1);
    for (const char c : bytes) {
        if (c == '\0' || c == '\n')
            words.emplace_back();
        else
            words.back() += c;
    }
    return words;
}

} // namespace starloom::fuzz
