/*
 * Keeps the model rows in a list searched in order, filled with the built-in rows on first use;
 * add replaces a row of the same product name, so each name appears at most once.
 */
#include "ModelRegistry.h"

ModelRegistry &ModelRegistry::instance()
{
    // A function-local static is built on the first call only, even when first calls come from
    // several threads at once.
    static ModelRegistry registry = [] {
        ModelRegistry filled;
        for (const ModelEntry &entry : builtInModels())
            filled.add(entry);
        return filled;
    }();
    return registry;
}

void ModelRegistry::add(const ModelEntry &entry)
{
    for (ModelEntry &existing : m_entries) {
        if (existing.productName == entry.productName) {
            existing = entry;
            return;
        }
    }
    m_entries.append(entry);
}

void ModelRegistry::remove(const QString &productName)
{
    for (int i = 0; i < m_entries.size(); ++i) {
        if (m_entries.at(i).productName == productName) {
            m_entries.removeAt(i);
            return;
        }
    }
}

const ModelEntry *ModelRegistry::byProductName(const QString &productName) const
{
    for (const ModelEntry &entry : m_entries) {
        if (entry.productName == productName)
            return &entry;
    }
    return nullptr;
}

const ModelEntry *ModelRegistry::byFileName(const QString &fileName) const
{
    for (const ModelEntry &entry : m_entries) {
        // The first row in list order whose extension ends the name wins; a row with an empty
        // extension never matches.
        if (!entry.extension.isEmpty() && fileName.endsWith(entry.extension, Qt::CaseInsensitive))
            return &entry;
    }
    return nullptr;
}
