#pragma once

#if defined(__linux__)

#include <dlfcn.h>

#include <initializer_list>

// On a bare virtual display no window manager has interned the window-protocol atoms, and the
// framework's window creation sets WM_PROTOCOLS without checking that the atom exists: the X
// error kills the process at the first window or menu. This interns them through a connection of
// its own, held open while it lives so that the display server keeps them.
//
// The display library stays mapped until the process ends, through every unload, the
// framework's and ours: it keeps its locale tables and thread locks for the process's lifetime,
// reachable only from its own data, and the leak checker at exit would take them for leaks once
// that data were unmapped.
class WindowProtocolAtoms
{
public:
    WindowProtocolAtoms()
    {
        library = dlopen ("libX11.so.6", RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);

        if (library == nullptr)
            return;

        using OpenDisplay = void* (*)(const char*);
        using InternAtom = unsigned long (*) (void*, const char*, int);
        const auto openDisplay = reinterpret_cast<OpenDisplay> (dlsym (library, "XOpenDisplay"));
        const auto internAtom = reinterpret_cast<InternAtom> (dlsym (library, "XInternAtom"));
        closeDisplay = reinterpret_cast<CloseDisplay> (dlsym (library, "XCloseDisplay"));

        if (openDisplay == nullptr || internAtom == nullptr || closeDisplay == nullptr)
            return;

        display = openDisplay (nullptr);

        if (display == nullptr)
            return;

        for (const auto* name : {"WM_PROTOCOLS", "WM_TAKE_FOCUS", "WM_DELETE_WINDOW", "_NET_WM_PING",
                                 "WM_STATE", "WM_CHANGE_STATE"})
            internAtom (display, name, 0);
    }

    ~WindowProtocolAtoms()
    {
        if (display != nullptr)
            closeDisplay (display);

        if (library != nullptr)
            dlclose (library);
    }

    WindowProtocolAtoms (const WindowProtocolAtoms&) = delete;
    WindowProtocolAtoms& operator= (const WindowProtocolAtoms&) = delete;

private:
    using CloseDisplay = int (*) (void*);

    void* library = nullptr;
    void* display = nullptr;
    CloseDisplay closeDisplay = nullptr;
};

#else

// Only an X11 display lacks the atoms; elsewhere there is nothing to do.
class WindowProtocolAtoms
{
};

#endif
