#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct xcb_connection_t;
struct _XCBKeySymbols;

namespace beamwisp::test {

// Presses keys on an X server through the XTEST extension, as a person at its keyboard would:
// the modifiers go down first and come up last.
class X11KeyPresser {
public:
    explicit X11KeyPresser(const std::string& display);
    ~X11KeyPresser();
    X11KeyPresser(const X11KeyPresser&) = delete;
    X11KeyPresser& operator=(const X11KeyPresser&) = delete;

    bool isOpen() const;
    // Keysyms, held in order and released in reverse ({0xffe3, 'a'}: Control+A).
    void press(const std::vector<std::uint32_t>& keysyms);
    // Toggles Num Lock.
    void toggleNumLock();

private:
    std::uint8_t keycode(std::uint32_t keysym) const;

    xcb_connection_t* m_connection = nullptr;
    _XCBKeySymbols* m_symbols = nullptr;
};

// Keysyms of the modifiers the tests hold.
inline constexpr std::uint32_t controlKey = 0xffe3, altKey = 0xffe9, shiftKey = 0xffe1, superKey = 0xffeb;

}  // namespace beamwisp::test
