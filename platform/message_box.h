#pragma once
// Modal message boxes. "\r" in a text is a line break.

#include <string>

enum class MessageButtons { Ok, YesNo };
constexpr int kAnswerNone = 0;  // no box could be shown, so nobody answered
constexpr int kAnswerOk = 1;
constexpr int kAnswerYes = 6;
constexpr int kAnswerNo = 7;

// Shows the box and returns the answer. The Yes/No box labels its buttons "Ja" and "Nein"; Enter
// answers Ja, Escape answers Nein, closing the box answers Nein. The text also goes to stderr, for
// a player who started the game from a terminal or reads the session's log. Where no box can be
// shown, stderr says why and the answer is kAnswerNone.
int ShowMessageBox(const std::string& title, const std::string& text, MessageButtons buttons);
