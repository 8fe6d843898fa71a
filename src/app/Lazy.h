// A window made at its first use, not at the program's start: most windows
// stay closed in a run, and making them all would hold up the first paint.
#pragma once

#include <functional>
#include <memory>
#include <utility>

namespace starloom {

template <class T>
class Lazy {
public:
    using Make = std::function<std::unique_ptr<T>()>;

    Lazy() = default;
    Lazy(const Lazy&) = delete;
    Lazy& operator=(const Lazy&) = delete;

    // How the window is made, with whatever it is wired to once it exists.
    void makeWith(Make make) { make_ = std::move(make); }

    // The window, made now if it is not yet.
    T* get() {
        if (!made_ && make_)
            made_ = make_();
        return made_.get();
    }
    T& operator*() { return *get(); }
    T* operator->() { return get(); }

    // The window if it was made; null before its first use.
    T* ifMade() const { return made_.get(); }

    void reset() { made_.reset(); }

private:
    Make make_;
    std::unique_ptr<T> made_;
};

} // namespace starloom
