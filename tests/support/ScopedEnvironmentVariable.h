/*
 * Saves a variable's present value on construction, replaces it, and writes the saved one back on
 * destruction. An empty optional stands for "not set" in both directions, so a variable that did
 * not exist before is removed again. Scopes on the same variable must end in reverse order, or an
 * older value wins.
 */
#pragma once

#include <juce_core/juce_core.h>

#include <optional>

#if JUCE_WINDOWS
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <cstdlib>
#endif

// Sets one environment variable of this process, or removes it (no value), for one scope. On
// Windows it changes the system's copy, which the Windows API reads.
class ScopedEnvironmentVariable
{
public:
    ScopedEnvironmentVariable (const juce::String& variableName, const std::optional<juce::String>& value)
        : name (variableName), previous (read (variableName))
    {
        // The initialiser list has already read the old value; writing earlier would save the new
        // one instead.
        write (name, value);
    }

    ~ScopedEnvironmentVariable() { write (name, previous); }

    // A copy would restore the variable a second time, when it died.
    ScopedEnvironmentVariable (const ScopedEnvironmentVariable&) = delete;
    ScopedEnvironmentVariable& operator= (const ScopedEnvironmentVariable&) = delete;

private:
    static std::optional<juce::String> read (const juce::String& variable)
    {
#if JUCE_WINDOWS
        // With no buffer the call returns the length needed, terminator included: 4 for "abc", and
        // 0 when the variable is not set.
        const auto size = GetEnvironmentVariableW (variable.toWideCharPointer(), nullptr, 0);

        if (size == 0)
            return std::nullopt;

        juce::HeapBlock<wchar_t> text (size + 1, true);
        GetEnvironmentVariableW (variable.toWideCharPointer(), text, size);
        return juce::String (text.get());
#else
        if (const char* text = std::getenv (variable.toRawUTF8()))
            return juce::String::fromUTF8 (text);

        return std::nullopt;
#endif
    }

    static void write (const juce::String& variable, const std::optional<juce::String>& value)
    {
#if JUCE_WINDOWS
        // A null value deletes the variable.
        SetEnvironmentVariableW (variable.toWideCharPointer(), value ? value->toWideCharPointer() : nullptr);
#else
        if (value)
            setenv (variable.toRawUTF8(), value->toRawUTF8(), 1);
        else
            unsetenv (variable.toRawUTF8());
#endif
    }

    juce::String name;
    std::optional<juce::String> previous;
};
