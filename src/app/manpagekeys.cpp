// SPDX-FileCopyrightText: 2026-2027 The Orbelune developers
//
// SPDX-License-Identifier: MIT

// Writes the manual page with its list of the settings file's keys made from
// settings.def: the page's comment line that starts with "@SETTINGS_KEYS@"
// becomes, for each key, a line ".B Key" and one that says what its values
// are, the last ending the sentence. The build runs it; it needs no Qt.
// Usage: manpagekeys <page> <page written>

#include "settings.h"

#include <fstream>
#include <iostream>
#include <string>

namespace {

const std::string marker = ".\\\" @SETTINGS_KEYS@";

std::string filled(std::string text, const Settings::Row &row)
{
    for (const auto &[placeholder, value] :
         {std::pair<std::string, int>{"%1", row.low}, std::pair<std::string, int>{"%2", row.high}})
        for (size_t at = text.find(placeholder); at != std::string::npos;
             at = text.find(placeholder, at))
            text.replace(at, placeholder.size(), std::to_string(value));
    return text;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::cerr << "usage: manpagekeys <page> <page written>\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    std::ofstream out(argv[2]);
    bool listed = false;
    for (std::string line; std::getline(in, line);) {
        if (line.compare(0, marker.size(), marker) != 0) {
            out << line << '\n';
            continue;
        }
        listed = true;
        for (int i = 0; i < Settings::count; ++i)
            out << ".B " << Settings::table[i].key << '\n'
                << filled(Settings::table[i].manText, Settings::table[i])
                << (i + 1 < Settings::count ? "," : ".") << '\n';
    }
    const char *problem = !in.eof()      ? ": cannot be read"
                          : !listed      ? ": holds no @SETTINGS_KEYS@ line"
                          : !out.flush() ? " cannot be written"
                                         : nullptr;
    if (problem) {
        std::cerr << "manpagekeys: " << (in.eof() && listed ? argv[2] : argv[1]) << problem << '\n';
        return 1;
    }
    return 0;
}
