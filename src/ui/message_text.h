#pragma once

#include <exception>
#include <string>
#include <string_view>

// The message of the innermost cause of a nested failure, or the failure's
// own message when the innermost one is empty.
std::string innermostMessage(const std::exception& failure);

// The text of the error box: a full stop is added when the message is not
// empty and its last character's code is above that of '.'.
std::string errorBoxText(std::string_view message);

// The title of the information box, derived from the program file: its name
// without folder, cut at the first '.', lower case after the first character.
std::string applicationTitle(std::string_view programPath);
