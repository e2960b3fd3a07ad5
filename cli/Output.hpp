#pragma once

#include "ControlClient.hpp"

#include <string_view>

namespace beamwisp::cli {

// Exit codes shared by the commands; status, run and agent have their own rules besides.
inline constexpr int exitRefused = 1;   // the application answered with an error
inline constexpr int exitNoAnswer = 2;  // the application isn't running or didn't answer
inline constexpr int exitUsage = 64;    // the command line could not be read
inline constexpr int exitBroken = 70;   // the tool's own commands module could not be loaded

// The text and a line feed on standard output. The text is the tool's own or made to be printed
// (a status report's lines, JSON): nothing in it is escaped here.
void printLine(std::string_view text);
// A JSON text and a line feed on standard output. JSON may carry DEL and the C1 controls as they
// are, and a terminal would act on them: they are written as "\u007f", "\u009b", the same value.
void printJSONLine(std::string_view json);
// "beamwisp: " + the text and a line feed on standard error. A problem is one line, often with
// words from elsewhere in it (the application's answer, a typed argument, a path): its control
// characters, line breaks included, are written as escapes.
void printProblem(std::string_view text);
// The notice as it is (it names the tool itself) and a line feed on standard error; escaped as a
// problem is.
void printNotice(std::string_view notice);

// Tells why the application carried nothing out and gives exitRefused.
int refused(const RemoteResponse& response);
// Tells that the application isn't running or didn't answer and gives exitNoAnswer.
int unanswered(const ControlReply& reply);

}  // namespace beamwisp::cli
