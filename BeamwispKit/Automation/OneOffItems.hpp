#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

// What the user chose once from the menus, outside any rule: the automation state keeps the
// machine awake for each until its reason ends. Compared and hashed over all fields, texts
// canonically.
namespace beamwisp {

// An application to keep the machine awake for while it runs.
struct OneOffApp {
    std::string bundleID;  // never empty in the automation state's list
    std::string name;      // display name, for the holder's label

    friend bool operator==(const OneOffApp& a, const OneOffApp& b);
};

// A process, chosen by its id, to keep the machine awake for until the runtime sees it exit.
struct PIDWatch {
    std::int32_t pid = 0;
    std::string name;  // for the holder's label

    friend bool operator==(const PIDWatch& a, const PIDWatch& b);
};

}  // namespace beamwisp

template <>
struct std::hash<beamwisp::OneOffApp> {
    std::size_t operator()(const beamwisp::OneOffApp& app) const noexcept;
};

template <>
struct std::hash<beamwisp::PIDWatch> {
    std::size_t operator()(const beamwisp::PIDWatch& watch) const noexcept;
};
