/*
 * Keeps one column's numbers either densely, where number i belongs to row i and m_rows is empty,
 * or with an explicit row beside each number. add and append stay dense while rows continue
 * without a gap. Otherwise keepRows switches the column to explicit rows for good. values expands
 * either form into a NaN-filled vector.
 */
#include "SampleColumn.h"

#include <limits>

namespace {

constexpr double kNoValue = std::numeric_limits<double>::quiet_NaN();

} // namespace

void SampleColumn::add(int row, double value)
{
    // With rows 0 and 1 held, add(2, x) stays dense; add(5, x) first fills m_rows with 0, 1, then
    // appends 5.
    if (m_rows.isEmpty() && row == m_values.size()) {
        m_values.append(value);
        return;
    }
    keepRows();
    m_rows.append(row);
    m_values.append(value);
}

void SampleColumn::append(const SampleColumn &part, int firstRow)
{
    if (part.m_values.isEmpty())
        return;
    if (m_rows.isEmpty() && part.m_rows.isEmpty() && firstRow == m_values.size()) {
        m_values += part.m_values;
        return;
    }
    keepRows();
    m_rows.reserve(m_rows.size() + part.m_values.size());
    for (int i = 0; i < part.m_values.size(); ++i)
        m_rows.append(firstRow + (part.m_rows.isEmpty() ? i : part.m_rows.at(i)));
    m_values += part.m_values;
}

QVector<double> SampleColumn::values(int rows) const
{
    if (m_rows.isEmpty() && m_values.size() == rows)
        return m_values;
    QVector<double> values(rows, kNoValue);
    for (int i = 0; i < m_values.size(); ++i) {
        const int row = m_rows.isEmpty() ? i : m_rows.at(i);
        // Numbers in rows at or past `rows` are left out.
        if (row < rows)
            values[row] = m_values.at(i);
    }
    return values;
}

void SampleColumn::keepRows()
{
    if (!m_rows.isEmpty() || m_values.isEmpty())
        return;
    // One extra slot is reserved for the row that add appends next.
    m_rows.reserve(m_values.size() + 1);
    for (int row = 0; row < m_values.size(); ++row)
        m_rows.append(row);
}
