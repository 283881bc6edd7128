#pragma once
// Text between the toolkit (UTF-8) and the window system (UTF-16).

#include <string>
#include <string_view>

std::wstring Widen(std::string_view Text);
std::string Narrow(std::wstring_view Text);

// A window's text (a caption, an edit field's contents), whole.
std::string WindowText(void* Window);
