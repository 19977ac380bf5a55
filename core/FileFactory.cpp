/*
 * Finds a model's registry entry, by the file's name or by a product name, and has the entry's
 * maker build the file object; a missing entry or maker gives null. createByName first settles the
 * name through dataFileName and writes it back to the caller.
 */
#include "FileFactory.h"

#include "ModelRegistry.h"
#include "VfFile.h"

VfFile *FileFactory::createByExtension(const QString &fileName)
{
    const ModelEntry *entry = ModelRegistry::instance().byFileName(fileName);
    if (!entry || !entry->makeFile)
        return nullptr;
    return entry->makeFile(fileName);
}

VfFile *FileFactory::createByName(const QString &productName, QString &fileName)
{
    const ModelEntry *entry = ModelRegistry::instance().byProductName(productName);
    if (!entry || !entry->makeFile)
        return nullptr;
    fileName = dataFileName(productName, fileName);
    return entry->makeFile(fileName);
}

QString FileFactory::dataFileName(const QString &productName, const QString &fileName)
{
    const ModelEntry *entry = ModelRegistry::instance().byProductName(productName);
    // An unknown product keeps the name as given; with an extension of ".abc", "day" becomes
    // "day.abc" and "DAY.ABC" stays.
    if (!entry || fileName.endsWith(entry->extension, Qt::CaseInsensitive))
        return fileName;
    return fileName + entry->extension;
}
