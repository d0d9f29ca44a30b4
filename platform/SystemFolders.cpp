#include "SystemFolders.h"

#if JUCE_WINDOWS
#include <windows.h>

#include <shlobj.h>
#else
#include <cstdlib>
#endif

namespace
{
bool isFullPath (const juce::String& path)
{
#if JUCE_WINDOWS
    // A drive with its root ("C:\..."), or a network share ("\\server\share").
    const bool onDrive =
        juce::CharacterFunctions::isLetter (path[0]) && path[1] == ':' && (path[2] == '\\' || path[2] == '/');
    return onDrive || path.startsWith ("\\\\");
#else
    return path.startsWithChar ('/');
#endif
}

// The full path with its "." and ".." segments resolved, so that "/tmp/.." is seen as the root:
// juce::File resolves them only where another segment follows.
juce::String withoutDotSegments (const juce::String& path)
{
#if JUCE_WINDOWS
    const auto* text = path.toWideCharPointer();
    const auto size = GetFullPathNameW (text, 0, nullptr, nullptr);

    if (size == 0)
        return {};

    juce::HeapBlock<WCHAR> resolved (size + 1, true);
    const auto length = GetFullPathNameW (text, size, resolved, nullptr);
    return length == 0 || length >= size ? juce::String() : juce::String (resolved.get(), length);
#else
    juce::String resolved;

    for (const auto& segment : juce::StringArray::fromTokens (path, "/", {}))
    {
        if (segment == "..")
            resolved = resolved.upToLastOccurrenceOf ("/", false, false);
        else if (segment.isNotEmpty() && segment != ".")
            resolved << "/" << segment;
    }

    return resolved.isEmpty() ? juce::String ("/") : resolved;
#endif
}

#if JUCE_WINDOWS
juce::String shellFolder (int csidl)
{
    // No owner window, and no creation: a folder the shell cannot name is none.
    WCHAR path[MAX_PATH] = {};

    if (!SHGetSpecialFolderPathW (nullptr, path, csidl, FALSE))
        return {};

    return juce::String (path);
}
#else
// JUCE builds these folders from environment variables and takes their values as absolute paths:
// a relative one trips its assertion and resolves against the working folder, "~" recurses. A
// variable that is set to no usable folder names none.
bool environmentNamesNoFolder (const char* name)
{
    const char* value = std::getenv (name);
    return value != nullptr && !usableFolder (juce::String::fromUTF8 (value)).has_value();
}
#endif
} // namespace

std::optional<juce::File> usableFolder (const juce::String& path)
{
    if (!isFullPath (path))
        return std::nullopt;

    const auto resolved = withoutDotSegments (path);

    if (resolved.isEmpty())
        return std::nullopt;

    const juce::File folder (resolved);

    if (folder.isRoot())
        return std::nullopt;

    return folder;
}

std::optional<juce::File> chooseDocumentsFolder (const juce::String& documents, const juce::String& home)
{
    if (auto folder = usableFolder (documents))
        return folder;

    return usableFolder (home);
}

std::optional<juce::File> findDocumentsFolder()
{
#if JUCE_WINDOWS
    return chooseDocumentsFolder (shellFolder (CSIDL_PERSONAL), shellFolder (CSIDL_PROFILE));
#else
    // The Documents folder is found under home: with no usable home there is none (JUCE would
    // make an empty HOME into "/Documents").
    if (environmentNamesNoFolder ("HOME"))
        return std::nullopt;

    const auto home = juce::File::getSpecialLocation (juce::File::userHomeDirectory);
    const auto documents = juce::File::getSpecialLocation (juce::File::userDocumentsDirectory);
    return chooseDocumentsFolder (documents.isDirectory() ? documents.getFullPathName() : juce::String(),
                                  home.getFullPathName());
#endif
}

std::optional<juce::File> findTemporaryFolder()
{
#if JUCE_WINDOWS
    constexpr DWORD capacity = 2048;
    WCHAR path[capacity] = {};
    const auto length = GetTempPathW (capacity, path);

    // 0 is failure; more than the buffer is the size it would have needed, with nothing written.
    if (length == 0 || length > capacity)
        return std::nullopt;

    return usableFolder (juce::String (path, static_cast<size_t> (length)));
#else
    if (environmentNamesNoFolder ("TMPDIR"))
        return std::nullopt;

    return usableFolder (juce::File::getSpecialLocation (juce::File::tempDirectory).getFullPathName());
#endif
}
