#include "PrivateFolder.h"

#if JUCE_WINDOWS
#include <windows.h>
#else
#include <cstdlib>
#include <vector>
#endif

std::optional<juce::File> makePrivateFolder (const juce::File& parent, const juce::String& prefix)
{
    if (parent.getFullPathName().isEmpty() || !parent.isDirectory())
        return std::nullopt;

#if JUCE_WINDOWS
    auto& random = juce::Random::getSystemRandom();

    for (int attempt = 0; attempt < 100; ++attempt)
    {
        const auto name = prefix + juce::String::toHexString (random.nextInt64()).paddedLeft ('0', 16);
        const auto folder = parent.getChildFile (name);

        // Fails when anything of that name exists, so nothing planted is ever reused.
        if (CreateDirectoryW (folder.getFullPathName().toWideCharPointer(), nullptr))
            return folder;

        if (GetLastError() != ERROR_ALREADY_EXISTS)
            return std::nullopt;
    }

    return std::nullopt;
#else
    const auto pattern = parent.getChildFile (prefix + "XXXXXX").getFullPathName();
    std::vector<char> path (pattern.toRawUTF8(), pattern.toRawUTF8() + pattern.getNumBytesAsUTF8() + 1);

    // mkdtemp creates the folder with mode 0700 under a name nobody held.
    if (mkdtemp (path.data()) == nullptr)
        return std::nullopt;

    return juce::File (juce::String::fromUTF8 (path.data()));
#endif
}
