#pragma once
// A quick reader of plain XML in UTF-8, for the files nearly every program writes: elements,
// attributes, text with the five named references and character references, CDATA,
// comments, namespaces, and an XML declaration naming UTF-8 or no encoding. Anything outside
// that (a document type, a processing instruction, a name that is not plain ASCII, an entity of
// the file's own) or anything not well formed makes it unsure: it stops, and the caller reads
// the file with QXmlStreamReader, which knows all of XML and words its faults. So whatever this
// reader reads, it reads as QXmlStreamReader does; it only reads it faster.
//
// Its calls are those of QXmlStreamReader that a GPX point reader uses, so one reader of points
// serves both. Places are byte offsets in the text given.

#include <QByteArrayView>
#include <QStringView>

#include <span>
#include <string>
#include <vector>

namespace corvane {

class PlainXmlReader {
public:
    enum TokenType { NoToken, StartElement, EndElement, Characters, Comment, EndDocument, Unsure };

    struct Attribute {
        std::u16string qualified, valueText;
        qsizetype colon = -1;    // where the prefix ends in `qualified`, -1 without one
        QStringView uri;         // its namespace (none without a prefix)
        QStringView qualifiedName() const { return QStringView(qualified.data(), qsizetype(qualified.size())); }
        QStringView name() const { return qualifiedName().sliced(colon + 1); }
        QStringView namespaceUri() const { return uri; }
        QStringView value() const { return QStringView(valueText.data(), qsizetype(valueText.size())); }
    };
    struct NamespaceDeclaration {
        std::u16string prefixText, uriText;
        QStringView prefix() const { return QStringView(prefixText.data(), qsizetype(prefixText.size())); }
        QStringView namespaceUri() const { return QStringView(uriText.data(), qsizetype(uriText.size())); }
    };

    // `text` must stay as it is while the reader reads it.
    explicit PlainXmlReader(QByteArrayView text = {});
    // Starts on another text, keeping the room the reader has grown.
    void reset(QByteArrayView text);

    TokenType readNext();
    bool atEnd() const { return token_ == EndDocument || token_ == Unsure; }
    // Unsure is the one error: the caller reads the text again the thorough way.
    bool hasError() const { return token_ == Unsure; }
    bool unsure() const { return token_ == Unsure; }

    // The element's local name, qualified name and namespace (start and end tags).
    QStringView name() const { return qualifiedName().sliced(nameColon_ + 1); }
    QStringView qualifiedName() const { return QStringView(name_.data(), qsizetype(name_.size())); }
    QStringView namespaceUri() const { return uri_; }
    // A start tag's attributes, its namespace declarations not among them.
    std::span<const Attribute> attributes() const { return {attributes_.data(), attributeCount_}; }
    // The namespaces a start tag declares.
    std::span<const NamespaceDeclaration> namespaceDeclarations() const
    {
        return {scope_.data() + declaredFrom_, declaredCount_};
    }

    // The text of Characters (references resolved, line ends made "\n") and of a Comment.
    QStringView text() const { return QStringView(text_.data(), qsizetype(text_.size())); }
    bool isWhitespace() const { return whitespace_; } // Characters of blanks alone, no reference
    bool isCDATA() const { return cdata_; }

    // Where the token starts and where the reader stands after it.
    qsizetype tokenStart() const { return tokenStart_; }
    qsizetype position() const { return pos_; }
    // The line the reader stands on, from 1, as QXmlStreamReader counts them ("\r\n", "\n"
    // and "\r" each end one).
    qint64 lineNumber() const;
    qint64 lineAt(qsizetype place) const; // the line at a place the reader has passed or not

private:
    TokenType giveUp(); // unsure from here on
    TokenType prolog();
    TokenType startTag();
    TokenType endTag();
    TokenType comment();
    TokenType characters();
    TokenType cdata();
    bool declaration();
    bool readName(std::u16string& into, qsizetype& colon);
    bool reference(std::u16string& into);
    bool appendCharacter(std::u16string& into, qsizetype& at); // one character of text at `at`
    bool resolve(QStringView prefix, QStringView& uri) const;
    void skipBlanks();
    bool at(const char* literal) const;

    const char* data_;
    qsizetype size_;
    qsizetype pos_ = 0, tokenStart_ = 0;
    TokenType token_ = NoToken;
    enum class Phase { Prolog, Content, Epilog } phase_ = Phase::Prolog;
    bool pendingEnd_ = false; // an empty element's end comes next

    std::u16string name_;
    qsizetype nameColon_ = -1;
    QStringView uri_;
    // Room kept from tag to tag: the first attributeCount_ are the tag's.
    std::vector<Attribute> attributes_;
    size_t attributeCount_ = 0;
    size_t declaredFrom_ = 0, declaredCount_ = 0; // the tag's own declarations in scope_
    std::u16string text_;
    bool whitespace_ = false, cdata_ = false;

    // The elements open, as their qualified names' bytes, and the namespaces in force.
    struct Open {
        qsizetype nameAt, nameLength;
        size_t scopeSize; // namespaces in force before it
    };
    std::vector<Open> open_;
    // The namespaces in force are the first scopeCount_; the room past them is kept.
    std::vector<NamespaceDeclaration> scope_;
    size_t scopeCount_ = 0;

    mutable qsizetype linePos_ = 0;
    mutable qint64 line_ = 1;
};

} // namespace corvane
