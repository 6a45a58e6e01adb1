#pragma once
// Modal message boxes. "\r" in a text is a line break.

#include <string>

enum class MessageButtons { Ok, YesNo };
constexpr int kAnswerOk = 1;
constexpr int kAnswerYes = 6;
constexpr int kAnswerNo = 7;

// Shows the box and returns the answer. The Yes/No box labels its buttons "Ja" and "Nein"; Enter
// answers Ja, Escape answers Nein. Where no box can be shown, the text goes to stderr and the
// answer is kAnswerNo (or kAnswerOk for an OK box).
int ShowMessageBox(const std::string& title, const std::string& text, MessageButtons buttons);
