#pragma once

#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

// Gives `path` the ACL entries that `setfacl` is given: "" once it has them,
// or why it cannot (the tools missing, a file system that keeps no ACLs).
inline QString setAcl(const QStringList &arguments, const QString &path)
{
    if (QStandardPaths::findExecutable("setfacl").isEmpty() ||
        QStandardPaths::findExecutable("getfacl").isEmpty())
        return "setfacl and getfacl (package acl) are not installed here.";
    QProcess setfacl;
    setfacl.start("setfacl", arguments + QStringList{path});
    if (!setfacl.waitForFinished(-1) || setfacl.exitStatus() != QProcess::NormalExit)
        return "setfacl could not be run.";
    if (setfacl.exitCode() == 0)
        return QString();
    const QString said = QString::fromLocal8Bit(setfacl.readAllStandardError());
    return said.contains("not supported") ? "The file system here keeps no ACLs: " + said
                                          : "setfacl failed: " + said;
}
