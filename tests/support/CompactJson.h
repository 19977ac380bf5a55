#pragma once

#include <QByteArray>

// The JSON text `json` without the whitespace between its tokens: the same
// content as another program may lay it out.
QByteArray compactJson(const QByteArray &json);
