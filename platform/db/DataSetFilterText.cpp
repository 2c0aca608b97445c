/*
 * Turns a filter text into a tree of FilterNode by recursive descent, one method per level of
 * precedence. parse() enters at parseOr(), which calls parseAnd(), then parseNot(), which either
 * goes back to parseOr() for a bracketed group or ends in parseComparison(). The methods share one
 * read position that moves forward as text is accepted. Text that fits no rule ends in fail(),
 * which throws, so a caller gets a whole tree or an exception.
 */
#include "platform/db/DataSetFilterText.h"

#include "platform/db/DataSetError.h"

namespace platform::db::detail {
namespace {

class FilterParser {
  public:
    explicit FilterParser(const QString& text) : m_text(text) {}

    std::unique_ptr<FilterNode> parse()
    {
        auto node = parseOr();
        skipSpace();
        // Text left over after a complete expression is an error: "A = 1 B" stops before B and is
        // refused, not cut short.
        if (m_pos < m_text.size())
            fail();
        return node;
    }

  private:
    [[noreturn]] void fail() const
    {
        throw DataSetError(DataSetError::Kind::Structure,
                           QStringLiteral("Süzgeç metni okunamadı: %1").arg(m_text));
    }
    void skipSpace()
    {
        while (m_pos < m_text.size() && m_text[m_pos].isSpace())
            ++m_pos;
    }
    // Skips spaces, then steps over the word only if it stands there in any letter case. On false
    // only the spaces are consumed, so callers can try one word after another.
    bool keyword(const char* word)
    {
        skipSpace();
        const QString w = QString::fromLatin1(word);
        if (m_text.mid(m_pos, w.size()).compare(w, Qt::CaseInsensitive) != 0)
            return false;
        const qsizetype end = m_pos + w.size();
        // The word must end here, so a name such as ORDER is not taken for OR.
        if (end < m_text.size() && (m_text[end].isLetterOrNumber() || m_text[end] == u'_'))
            return false;
        m_pos = end;
        return true;
    }
    std::unique_ptr<FilterNode> parseOr()
    {
        auto left = parseAnd();
        while (keyword("OR")) {
            auto n = std::make_unique<FilterNode>();
            n->op = FilterNode::Op::Or;
            n->a = std::move(left);
            n->b = parseAnd();
            // The tree grows to the left: "A OR B OR C" becomes Or(Or(A, B), C).
            left = std::move(n);
        }
        return left;
    }
    std::unique_ptr<FilterNode> parseAnd()
    {
        auto left = parseNot();
        while (keyword("AND")) {
            auto n = std::make_unique<FilterNode>();
            n->op = FilterNode::Op::And;
            n->a = std::move(left);
            n->b = parseNot();
            left = std::move(n);
        }
        return left;
    }
    std::unique_ptr<FilterNode> parseNot()
    {
        if (keyword("NOT")) {
            auto n = std::make_unique<FilterNode>();
            n->op = FilterNode::Op::Not;
            // Calls itself, so NOT can be repeated and binds tighter than AND: "NOT A = 1 AND B =
            // 2" negates only the first comparison.
            n->a = parseNot();
            return n;
        }
        skipSpace();
        if (m_pos < m_text.size() && m_text[m_pos] == u'(') {
            ++m_pos;
            auto n = parseOr();
            skipSpace();
            if (m_pos >= m_text.size() || m_text[m_pos] != u')')
                fail();
            ++m_pos;
            return n;
        }
        return parseComparison();
    }
    QString identifier()
    {
        skipSpace();
        // Brackets allow names with spaces or names that read as keywords; the name ends at the
        // first closing bracket.
        if (m_pos < m_text.size() && m_text[m_pos] == u'[') {
            const qsizetype end = m_text.indexOf(u']', m_pos);
            if (end < 0)
                fail();
            const QString name = m_text.mid(m_pos + 1, end - m_pos - 1);
            m_pos = end + 1;
            return name;
        }
        const qsizetype start = m_pos;
        while (m_pos < m_text.size() &&
               (m_text[m_pos].isLetterOrNumber() || m_text[m_pos] == u'_' || m_text[m_pos] == u'$'))
            ++m_pos;
        if (start == m_pos)
            fail();
        return m_text.mid(start, m_pos - start);
    }
    std::unique_ptr<FilterNode> parseComparison()
    {
        auto n = std::make_unique<FilterNode>();
        n->field = identifier();
        if (keyword("IS")) {
            n->op = keyword("NOT") ? FilterNode::Op::IsNotNull : FilterNode::Op::IsNull;
            if (!keyword("NULL"))
                fail();
            return n;
        }
        skipSpace();
        // Two-character operators come first; otherwise "<=" would match as "<" and leave "=" in
        // front of the literal.
        static const char* ops[] = {"<>", "!=", "<=", ">=", "=", "<", ">"};
        for (const char* op : ops) {
            const QString o = QString::fromLatin1(op);
            if (m_text.mid(m_pos, o.size()) == o) {
                n->cmp = o == QLatin1String("!=") ? QStringLiteral("<>") : o;
                m_pos += o.size();
                break;
            }
        }
        if (n->cmp.isEmpty())
            fail();
        skipSpace();
        if (m_pos >= m_text.size())
            fail();
        const QChar c = m_text[m_pos];
        if (c == u'\'' || c == u'"') {
            QString s;
            ++m_pos;
            for (;;) {
                if (m_pos >= m_text.size())
                    fail();
                if (m_text[m_pos] == c) {
                    // A doubled quote stands for one quote character: 'O''Neil' gives O'Neil.
                    if (m_pos + 1 < m_text.size() && m_text[m_pos + 1] == c) {
                        s += c;
                        m_pos += 2;
                        continue;
                    }
                    ++m_pos;
                    break;
                }
                s += m_text[m_pos++];
            }
            n->literal = s;
        } else if (keyword("NULL")) {
            // "A = NULL" becomes the same test as "A IS NULL", and "A <> NULL" the same as "A IS
            // NOT NULL".
            n->op = n->cmp == QLatin1String("<>") ? FilterNode::Op::IsNotNull : FilterNode::Op::IsNull;
        } else if (keyword("TRUE")) {
            n->literal = true;
        } else if (keyword("FALSE")) {
            n->literal = false;
        } else {
            const qsizetype start = m_pos;
            while (m_pos < m_text.size() && (m_text[m_pos].isDigit() || m_text[m_pos] == u'.' ||
                                             m_text[m_pos] == u'-' || m_text[m_pos] == u'+'))
                ++m_pos;
            bool ok = false;
            const double d = m_text.mid(start, m_pos - start).toDouble(&ok);
            if (!ok)
                fail();
            n->literal = d;
        }
        return n;
    }

    // A reference, not a copy: the text must outlive the parser.
    const QString& m_text;
    qsizetype m_pos = 0;
};

} // namespace

std::unique_ptr<FilterNode> parseFilterText(const QString& text)
{
    return FilterParser(text).parse();
}

} // namespace platform::db::detail
