// Names one timer of a target: either a string key (closures) or a member function.
#pragma once

#include <array>
#include <cstring>
#include <string>

namespace eng {

class TimerKey {
  public:
    TimerKey() = default;
    TimerKey(std::string name) : _name(std::move(name)) {}  // NOLINT: keys read like strings
    TimerKey(const char* name) : _name(name) {}             // NOLINT

    // Member function pointers are compared by their bits; types of up to 16 bytes cover
    // every ABI we build for.
    template <class T>
    static TimerKey of(void (T::*fn)(float)) {
        static_assert(sizeof(fn) <= 16, "member function pointer larger than expected");
        TimerKey k;
        k._isMember = true;
        std::memcpy(k._member.data(), &fn, sizeof(fn));
        return k;
    }

    // The member function a key of `of` was made from.
    template <class T>
    void (T::*memberFunction() const)(float) {
        void (T::*fn)(float) = nullptr;
        std::memcpy(&fn, _member.data(), sizeof(fn));
        return fn;
    }

    bool operator==(const TimerKey& o) const {
        return _isMember == o._isMember && (_isMember ? _member == o._member : _name == o._name);
    }
    const std::string& name() const { return _name; }

  private:
    std::string _name;
    std::array<unsigned char, 16> _member{};
    bool _isMember = false;
};

}  // namespace eng
