#pragma once

#include "ControlClient.hpp"

#include <string_view>

namespace beamwisp::cli {

// Exit codes shared by the commands; status, run and agent have their own rules besides.
inline constexpr int exitRefused = 1;   // the application answered with an error
inline constexpr int exitNoAnswer = 2;  // the application isn't running or didn't answer
inline constexpr int exitUsage = 64;    // the command line could not be read
inline constexpr int exitBroken = 70;   // the tool's own commands module could not be loaded

// The text and a line feed on standard output.
void printLine(std::string_view text);
// "beamwisp: " + the text and a line feed on standard error.
void printProblem(std::string_view text);
// The notice as it is (it names the tool itself) and a line feed on standard error.
void printNotice(std::string_view notice);

// Tells why the application carried nothing out and gives exitRefused.
int refused(const RemoteResponse& response);
// Tells that the application isn't running or didn't answer and gives exitNoAnswer.
int unanswered(const ControlReply& reply);

}  // namespace beamwisp::cli
