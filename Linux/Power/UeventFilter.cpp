#include "Linux/Power/UeventFilter.hpp"

#include <sys/socket.h>

#include <cstdint>
#include <string>

namespace beamwisp::UeventFilter {
namespace {

// How far the header's end is looked for, four bytes to a load; a kernel program of about
// 14 KB, within the socket memory a filter may take.
constexpr std::uint32_t scannedBytes = 256;
constexpr std::uint32_t keep = 0xffffffff;
constexpr std::uint32_t drop = 0;
constexpr std::string_view subsystemKey = "SUBSYSTEM=";

sock_filter statement(std::uint16_t code, std::uint32_t k) { return BPF_STMT(code, k); }

sock_filter jump(std::uint16_t code, std::uint32_t k, std::uint8_t ifTrue, std::uint8_t ifFalse) {
    return BPF_JUMP(code, k, ifTrue, ifFalse);
}

// Compares the bytes at X + offset with `text`, a word, a half word or a byte at a time; the
// places of the comparisons' false branches go to `mismatches`, for resolve() to aim.
void compare(std::vector<sock_filter>& program, std::string_view text, std::uint32_t offset,
             std::vector<std::size_t>& mismatches) {
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t size = text.size() - at >= 4 ? 4 : text.size() - at >= 2 ? 2 : 1;
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < size; ++i) value = value << 8 | static_cast<unsigned char>(text[at + i]);
        const std::uint16_t width = size == 4 ? BPF_W : size == 2 ? BPF_H : BPF_B;
        program.push_back(statement(BPF_LD | width | BPF_IND, offset + static_cast<std::uint32_t>(at)));
        mismatches.push_back(program.size());
        program.push_back(jump(BPF_JMP | BPF_JEQ | BPF_K, value, 0, 0));
        at += size;
    }
}

// Points the false branch of each comparison at `target`.
void resolve(std::vector<sock_filter>& program, const std::vector<std::size_t>& mismatches, std::size_t target) {
    for (const std::size_t at : mismatches) program[at].jf = static_cast<std::uint8_t>(target - at - 1);
}

}  // namespace

std::vector<sock_filter> program(std::string_view subsystem) {
    std::vector<sock_filter> program;
    // Per four bytes: a load, a test of each byte in turn, a jump over the landing places, then one
    // landing place per byte that sets X to where SUBSYSTEM= would start and jumps to the check.
    constexpr std::uint32_t masks[] = {0xff000000, 0x00ff0000, 0x0000ff00, 0x000000ff};
    std::vector<std::size_t> toCheck;
    for (std::uint32_t word = 0; word < scannedBytes; word += 4) {
        program.push_back(statement(BPF_LD | BPF_W | BPF_ABS, word));
        for (std::uint8_t byte = 0; byte < 4; ++byte) {
            // From test `byte` to its landing place: the tests after it, the jump, the landing places before.
            const auto toLanding = static_cast<std::uint8_t>(3 - byte + 1 + 2 * byte);
            program.push_back(jump(BPF_JMP | BPF_JSET | BPF_K, masks[byte], 0, toLanding));
        }
        program.push_back(statement(BPF_JMP | BPF_JA, 8));
        for (std::uint32_t byte = 0; byte < 4; ++byte) {
            const std::uint32_t headerLength = word + byte + 1;
            program.push_back(statement(BPF_LDX | BPF_W | BPF_IMM, 2 * headerLength + 15));
            toCheck.push_back(program.size());
            program.push_back(statement(BPF_JMP | BPF_JA, 0));
        }
    }
    program.push_back(statement(BPF_RET | BPF_K, keep));  // no header end among the scanned bytes

    const std::size_t check = program.size();
    for (const std::size_t at : toCheck) program[at].k = static_cast<std::uint32_t>(check - at - 1);
    // An event too short to hold SUBSYSTEM= and the subsystem there is laid out otherwise.
    const std::string wanted = std::string(subsystemKey) + std::string(subsystem) + '\0';
    const auto wantedSize = static_cast<std::uint32_t>(wanted.size());
    program.push_back(statement(BPF_MISC | BPF_TXA, 0));
    program.push_back(statement(BPF_ALU | BPF_ADD | BPF_K, wantedSize));
    program.push_back(statement(BPF_MISC | BPF_TAX, 0));
    program.push_back(statement(BPF_LD | BPF_W | BPF_LEN, 0));
    program.push_back(jump(BPF_JMP | BPF_JGE | BPF_X, 0, 1, 0));
    program.push_back(statement(BPF_RET | BPF_K, keep));
    program.push_back(statement(BPF_MISC | BPF_TXA, 0));
    program.push_back(statement(BPF_ALU | BPF_SUB | BPF_K, wantedSize));
    program.push_back(statement(BPF_MISC | BPF_TAX, 0));

    std::vector<std::size_t> otherLayout;
    compare(program, subsystemKey, 0, otherLayout);
    std::vector<std::size_t> otherSubsystem;
    compare(program, wanted.substr(subsystemKey.size()), static_cast<std::uint32_t>(subsystemKey.size()),
            otherSubsystem);
    program.push_back(statement(BPF_RET | BPF_K, keep));
    resolve(program, otherLayout, program.size() - 1);
    program.push_back(statement(BPF_RET | BPF_K, drop));
    resolve(program, otherSubsystem, program.size() - 1);
    return program;
}

bool attach(int socket, std::string_view subsystem) {
    std::vector<sock_filter> filter = program(subsystem);
    const sock_fprog fprog{static_cast<unsigned short>(filter.size()), filter.data()};
    return ::setsockopt(socket, SOL_SOCKET, SO_ATTACH_FILTER, &fprog, sizeof fprog) == 0;
}

}  // namespace beamwisp::UeventFilter
