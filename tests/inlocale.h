// SPDX-FileCopyrightText: 2026 The stereogram authors
// SPDX-License-Identifier: MIT

#pragma once

#include <QtGlobal>

// The locale LANG names alone sets the terminal's language and codeset.
inline void inLocale(const char* lang)
{
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LC_CTYPE", "LANGUAGE"})
        qunsetenv(name);
    qputenv("LANG", lang);
}
