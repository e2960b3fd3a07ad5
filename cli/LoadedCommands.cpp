/*
 * Forwards to functions exported by a module that is opened when the first of them is needed. Both
 * run and the end time writer look their functions up by name through entry, which throws when one
 * is absent. The writer creates its module object on the first date and uses it again for later
 * ones.
 */
#include "LoadedCommands.hpp"

#include "Linux/Modules/ModulePath.hpp"
#include "commands/CommandsModule.h"

#include <dlfcn.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

namespace beamwisp::cli::LoadedCommands {
namespace {

// Bound as it is used, as the program's own libraries are: most of ICU's functions are never
// called by one command.
void* module() {
    static void* const loaded = ::dlopen(modulePath(BEAMWISP_COMMANDS_MODULE).c_str(), RTLD_LAZY | RTLD_LOCAL);
    if (!loaded) throw std::runtime_error("the commands module couldn't be loaded (" + std::string(::dlerror()) + ")");
    return loaded;
}

// Entry must be the pointer type that matches the named function, as the cast cannot check it.
template <typename Entry>
Entry entry(const char* name) {
    void* const found = ::dlsym(module(), name);
    if (!found) throw std::runtime_error(std::string("the commands module lacks ") + name);
    return reinterpret_cast<Entry>(found);
}

struct Writer {
    // The deleter is the module's own function, so the object is freed by the side that made it.
    std::unique_ptr<BeamwispEndTimes, BeamwispEndTimesFree> times;
    BeamwispEndTimesWrite write;
};

}  // namespace

int run(int argc, char** argv) { return entry<BeamwispCommandsMain>(BEAMWISP_COMMANDS_MAIN)(argc, argv); }

EndTimeText endTimes() {
    // Shared because std::function must be copyable and a Writer, which owns a unique_ptr, is not.
    auto writer = std::make_shared<std::optional<Writer>>();
    return [writer](Date date) {
        if (!*writer) {
            const auto make = entry<BeamwispEndTimesMake>(BEAMWISP_END_TIMES_MAKE);
            writer->emplace(Writer{{make(), entry<BeamwispEndTimesFree>(BEAMWISP_END_TIMES_FREE)},
                                   entry<BeamwispEndTimesWrite>(BEAMWISP_END_TIMES_WRITE)});
        }
        const Writer& made = **writer;
        if (!made.times) throw std::runtime_error("the end times couldn't be written");
        std::vector<char> text(64);
        for (;;) {
            const std::size_t length =
                made.write(made.times.get(), date.secondsSinceReferenceDate, text.data(), text.size());
            if (length == 0) throw std::runtime_error("the end times couldn't be written");
            // A length that reaches the buffer's size means the text did not fit: 80 against 64
            // grows the buffer to 81 and writes again, and then 80 is below 81.
            if (length < text.size()) return std::string(text.data(), length);
            text.resize(length + 1);
        }
    };
}

}  // namespace beamwisp::cli::LoadedCommands
