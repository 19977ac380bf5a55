#pragma once

#include <QString>

// File systems mounted for one test program alone: a tmpfs, which keeps
// ACLs, and a ramfs, which keeps none, so that a case runs on both whatever
// file system holds the system's temporary folder. They are mounted in a
// mount namespace of the program's own, which no other process sees and
// which goes with the program, however it ends.
class PrivateMounts
{
public:
    enum Kind
    {
        WithAcls,
        WithoutAcls
    };

    // Takes the namespace and mounts both. A namespace is taken by the
    // calling thread alone, and the threads it starts later: this runs first
    // in main, before any thread is started. Where they cannot be mounted
    // (only root may), whyNot() says why.
    static void enter();
    // The folder where the file system of `kind` is mounted, empty where
    // none is.
    static QString folder(Kind kind);
    static QString whyNot(Kind kind);
    // The file system's name for a test's rows.
    static const char *nameOf(Kind kind);
};
