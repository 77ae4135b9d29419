/*
 * A pull reader that steps through UTF-8 XML text in place. Each readNext() call clears the last
 * token's text and counts, then picks a token method by phase: prolog, content or epilog. The
 * token methods advance one shared position and fill the fields behind the accessors, so what a
 * caller read from one token must be used before the next call. Start tags push onto the stack of
 * open elements and extend the list of namespaces in force; end tags check against that stack and
 * cut the list back. Anything the reader does not handle ends in Unsure, which is final until
 * reset().
 */
#include "waypoints/plain_xml.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace corvane {

namespace {

const std::u16string kXmlNamespace = u"http://www.w3.org/XML/1998/namespace";

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool isNameStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool isNameChar(char c) { return isNameStart(c) || (c >= '0' && c <= '9') || c == '.' || c == '-'; }

// A character XML allows in a document.
bool isXmlChar(char32_t u)
{
    return u == 0x9 || u == 0xA || u == 0xD || (u >= 0x20 && u <= 0xD7FF) || (u >= 0xE000 && u <= 0xFFFD)
           || (u >= 0x10000 && u <= 0x10FFFF);
}

// Adds one code point as UTF-16. Those from 0x10000 up become a surrogate pair: 0x1F600 less
// 0x10000 is 0xF600, whose upper bits give 0xD83D and lower ten bits 0xDE00.
void appendCode(std::u16string& into, char32_t u)
{
    if (u < 0x10000) {
        into.push_back(char16_t(u));
    } else {
        u -= 0x10000;
        into.push_back(char16_t(0xD800 + (u >> 10)));
        into.push_back(char16_t(0xDC00 + (u & 0x3FF)));
    }
}

QStringView viewOf(const std::u16string& s) { return QStringView(s.data(), qsizetype(s.size())); }

} // namespace

PlainXmlReader::PlainXmlReader(QByteArrayView text) : data_(text.data()), size_(text.size()) {}

void PlainXmlReader::reset(QByteArrayView text)
{
    data_ = text.data();
    size_ = text.size();
    // Both the position and the line cache further down refer to the old text, so they go back to
    // the start with it. The attribute and scope vectors keep their entries and only their counts
    // drop to 0.
    pos_ = tokenStart_ = 0;
    token_ = NoToken;
    phase_ = Phase::Prolog;
    pendingEnd_ = false;
    name_.clear();
    nameColon_ = -1;
    uri_ = QStringView();
    attributeCount_ = declaredFrom_ = declaredCount_ = 0;
    text_.clear();
    whitespace_ = cdata_ = false;
    open_.clear();
    scopeCount_ = 0;
    linePos_ = 0;
    line_ = 1;
}

// Tests for the literal at the position without moving it. The bounds check on each byte lets
// callers ask near the end of the text, which need not be zero-terminated.
bool PlainXmlReader::at(const char* literal) const
{
    for (qsizetype i = 0; literal[i]; ++i)
        if (pos_ + i >= size_ || data_[pos_ + i] != literal[i])
            return false;
    return true;
}

void PlainXmlReader::skipBlanks()
{
    while (pos_ < size_ && isBlank(data_[pos_]))
        ++pos_;
}

// Records Unsure as the current token, which makes atEnd() true, so later readNext() calls return
// at once and the position stays where reading stopped.
PlainXmlReader::TokenType PlainXmlReader::giveUp()
{
    token_ = Unsure;
    return Unsure;
}

PlainXmlReader::TokenType PlainXmlReader::readNext()
{
    if (atEnd())
        return token_;
    attributeCount_ = 0;
    declaredCount_ = 0;
    text_.clear();
    whitespace_ = cdata_ = false;
    // An empty element such as <a/> is reported as two tokens. startTag() has already pushed it on
    // open_, so this branch does the closing work of endTag() without reading any text; the end
    // token starts and ends at the same place.
    if (pendingEnd_) {
        // The end of an empty element: its names and namespace stay as its start tag gave them.
        pendingEnd_ = false;
        scopeCount_ = open_.back().scopeSize;
        open_.pop_back();
        if (open_.empty())
            phase_ = Phase::Epilog;
        tokenStart_ = pos_;
        return token_ = EndElement;
    }
    tokenStart_ = pos_;
    switch (phase_) {
    case Phase::Prolog:
        return token_ = prolog();
    case Phase::Epilog:
        // Blanks after the document's element are passed over without a token, so EndDocument
        // comes only when nothing but blanks and comments followed.
        skipBlanks();
        tokenStart_ = pos_;
        if (pos_ == size_)
            return token_ = EndDocument;
        if (at("<!--"))
            return token_ = comment();
        return giveUp(); // more after the document's element
    case Phase::Content:
        if (pos_ >= size_)
            return giveUp(); // the text stops inside an element
        if (data_[pos_] != '<')
            return token_ = characters();
        if (at("</"))
            return token_ = endTag();
        // The order of these tests matters: comments and CDATA also begin with "<!", so they must
        // be recognised before the general "<!" test gives up.
        if (at("<!--"))
            return token_ = comment();
        if (at("<![CDATA["))
            return token_ = cdata();
        if (at("<!") || at("<?"))
            return giveUp();
        return token_ = startTag();
    }
    return giveUp();
}

PlainXmlReader::TokenType PlainXmlReader::prolog()
{
    // A byte order mark and an XML declaration count only at the very start. After a comment in
    // the prolog the position is past 0, and a later "<?xml" falls to the "<?" test below.
    if (pos_ == 0) {
        if (at("\xEF\xBB\xBF"))
            pos_ = 3;
        // The blank after "<?xml" is required so that an instruction whose name merely begins that
        // way, such as <?xml-stylesheet ...?>, is not read as a declaration.
        if (at("<?xml") && pos_ + 5 < size_ && isBlank(data_[pos_ + 5]) && !declaration())
            return Unsure;
    }
    skipBlanks();
    tokenStart_ = pos_;
    if (pos_ >= size_)
        return Unsure; // no element at all
    if (at("<!--"))
        return comment();
    if (at("<!") || at("<?") || data_[pos_] != '<')
        return Unsure; // a document type, an instruction, text before the element
    // The phase changes before the tag is read, so the next call reads content. If the element
    // turns out to be empty, the pending end moves the phase on to Epilog.
    phase_ = Phase::Content;
    return startTag();
}

// <?xml version="1.0" [encoding="UTF-8"] [standalone="yes|no"]?>
bool PlainXmlReader::declaration()
{
    // Stops on the blank after "<?xml", because each pseudo-attribute demands a blank before it.
    pos_ += 5;
    // One pseudo-attribute: 1 read, 0 not there, -1 not well formed.
    const auto pseudo = [this](const char* name, std::string_view& value) {
        const qsizetype save = pos_;
        if (pos_ >= size_ || !isBlank(data_[pos_]))
            return 0;
        skipBlanks();
        if (!at(name)) {
            // Goes back to before the blanks, so the next name tried still finds the blank it
            // needs. This is how an absent encoding lets standalone be tried at the same place.
            pos_ = save;
            return 0;
        }
        pos_ += qsizetype(std::strlen(name));
        skipBlanks();
        if (pos_ >= size_ || data_[pos_] != '=')
            return -1;
        ++pos_;
        skipBlanks();
        if (pos_ >= size_ || (data_[pos_] != '"' && data_[pos_] != '\''))
            return -1;
        const char quote = data_[pos_++];
        const qsizetype from = pos_;
        while (pos_ < size_ && data_[pos_] != quote && data_[pos_] != '<' && data_[pos_] != '?')
            ++pos_;
        if (pos_ >= size_ || data_[pos_] != quote)
            return -1;
        value = std::string_view(data_ + from, size_t(pos_ - from));
        ++pos_;
        return 1;
    };
    std::string_view version, encoding, standalone;
    if (pseudo("version", version) != 1 || version != "1.0")
        return false;
    // The three are tried in a fixed order. With standalone written before encoding, the encoding
    // is left unread and the "?>" test below fails.
    const int hasEncoding = pseudo("encoding", encoding);
    if (hasEncoding < 0)
        return false;
    if (hasEncoding > 0) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        // The length is checked first because the loop compares exactly five characters. Case is
        // ignored, so "UTF-8" and "utf-8" both pass.
        if (encoding.size() != 5)
            return false;
        for (size_t i = 0; i < 5; ++i)
            if (lower(encoding[i]) != "utf-8"[i])
                return false;
    }
    const int hasStandalone = pseudo("standalone", standalone);
    if (hasStandalone < 0 || (hasStandalone > 0 && standalone != "yes" && standalone != "no"))
        return false;
    skipBlanks();
    if (!at("?>"))
        return false;
    pos_ += 2;
    return true;
}

// Reads a name and leaves the position on the first character that cannot belong to it. For
// "gpx:wpt" the colon is 3. A leading colon fails the start test, so a colon that is found has a
// prefix before it.
bool PlainXmlReader::readName(std::u16string& into, qsizetype& colon)
{
    into.clear();
    colon = -1;
    if (pos_ >= size_ || !isNameStart(data_[pos_]))
        return false;
    while (pos_ < size_) {
        const char c = data_[pos_];
        if (c == ':') {
            if (colon >= 0)
                return false;
            colon = qsizetype(into.size());
        } else if (!isNameChar(c)) {
            if (static_cast<unsigned char>(c) >= 0x80)
                return false; // a name beyond plain ASCII
            break;
        }
        into.push_back(char16_t(c));
        ++pos_;
    }
    // The part after the colon must be a name in its own right: "a:" and "a:1b" are refused.
    if (colon >= 0 && (colon + 1 == qsizetype(into.size()) || !isNameStart(char(into[size_t(colon) + 1]))))
        return false;
    return true;
}

// Decodes the character at `at`, which the caller must have checked to be below size_. On success
// `at` moves past it; on failure neither `at` nor `into` changes. Callers pass pos_ itself, so
// this also advances the reader.
bool PlainXmlReader::appendCharacter(std::u16string& into, qsizetype& at)
{
    const auto c = static_cast<unsigned char>(data_[at]);
    if (c < 0x80) {
        if (c == '\r') { // a line end, "\r\n" or "\r", is "\n"
            into.push_back(u'\n');
            ++at;
            if (at < size_ && data_[at] == '\n')
                ++at;
            return true;
        }
        if (c < 0x20 && c != '\t' && c != '\n')
            return false;
        into.push_back(char16_t(c));
        ++at;
        return true;
    }
    int length = 0;
    char32_t u = 0;
    // The lead byte gives the length and the top bits. 0xC0 and 0xC1 could only begin overlong
    // forms and 0xF5 upward only values past 0x10FFFF, so they are refused.
    if (c >= 0xC2 && c <= 0xDF) {
        length = 2;
        u = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
        length = 3;
        u = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        length = 4;
        u = c & 0x07;
    } else {
        return false;
    }
    if (at + length > size_)
        return false;
    for (int k = 1; k < length; ++k) {
        const auto b = static_cast<unsigned char>(data_[at + k]);
        if ((b & 0xC0) != 0x80)
            return false;
        // Each following byte adds six bits: C3 A9 starts as 3, and 3 shifted by six with 0x29
        // added is 0xE9.
        u = (u << 6) | (b & 0x3F);
    }
    // A value that would fit in fewer bytes is refused: E0 80 80 decodes to 0, below the 0x800 a
    // three-byte form must reach.
    const char32_t least = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
    if (u < least || (u >= 0xD800 && u <= 0xDFFF) || !isXmlChar(u))
        return false;
    appendCode(into, u);
    at += length;
    return true;
}

// "&amp;" and the other four, "&#65;", "&#x41;"; any other reference makes the reader unsure.
bool PlainXmlReader::reference(std::u16string& into)
{
    // Looks for the semicolon with at most 12 characters between it and the "&", so a stray "&"
    // does not set off a scan of the whole text. The position moves only once the reference has
    // been accepted.
    qsizetype semi = pos_ + 1;
    while (semi < size_ && semi - pos_ <= 12 && data_[semi] != ';')
        ++semi;
    if (semi >= size_ || data_[semi] != ';')
        return false;
    const std::string_view r(data_ + pos_ + 1, size_t(semi - pos_ - 1));
    if (r == "amp") {
        into.push_back(u'&');
    } else if (r == "lt") {
        into.push_back(u'<');
    } else if (r == "gt") {
        into.push_back(u'>');
    } else if (r == "quot") {
        into.push_back(u'"');
    } else if (r == "apos") {
        into.push_back(u'\'');
    } else if (r.size() >= 2 && r[0] == '#') {
        const bool hex = r[1] == 'x';
        const std::string_view digits = r.substr(hex ? 2 : 1);
        if (digits.empty())
            return false;
        char32_t u = 0;
        for (const char d : digits) {
            int v;
            if (d >= '0' && d <= '9')
                v = d - '0';
            else if (hex && d >= 'a' && d <= 'f')
                v = d - 'a' + 10;
            else if (hex && d >= 'A' && d <= 'F')
                v = d - 'A' + 10;
            else
                return false;
            // The limit is tested after each digit, so the value is at most 0x10FFFF before the
            // next multiplication and cannot overflow 32 bits. "&#65;" goes 6, then 65.
            u = u * (hex ? 16 : 10) + char32_t(v);
            if (u > 0x10FFFF)
                return false;
        }
        if (!isXmlChar(u))
            return false;
        // Added directly, not through appendCharacter(), so "&#13;" stays a carriage return where
        // a literal one would become "\n".
        appendCode(into, u);
    } else {
        return false;
    }
    pos_ = semi + 1;
    return true;
}

// Searches from the newest declaration back, so an inner element's declaration hides an outer one
// for the same prefix. The result is a view into scope_, good only until that entry is overwritten
// or the vector grows. An empty prefix with no declaration means no namespace and succeeds.
bool PlainXmlReader::resolve(QStringView prefix, QStringView& uri) const
{
    for (size_t k = scopeCount_; k-- > 0;) {
        if (scope_[k].prefix() == prefix) {
            uri = scope_[k].namespaceUri();
            return true;
        }
    }
    if (prefix.isEmpty()) {
        uri = QStringView();
        return true;
    }
    if (prefix == u"xml") {
        uri = viewOf(kXmlNamespace);
        return true;
    }
    return false; // a prefix nobody declared
}

PlainXmlReader::TokenType PlainXmlReader::startTag()
{
    ++pos_; // "<"
    const qsizetype nameAt = pos_;
    if (!readName(name_, nameColon_))
        return giveUp();
    const qsizetype nameLength = pos_ - nameAt;
    // The scope size before this tag's declarations is kept with the open element, and its end
    // restores the scope to that size.
    const size_t scopeBefore = scopeCount_;
    declaredFrom_ = scopeCount_;
    bool empty = false;
    for (;;) {
        const qsizetype beforeBlanks = pos_;
        skipBlanks();
        if (pos_ >= size_)
            return giveUp();
        if (data_[pos_] == '>') {
            ++pos_;
            break;
        }
        if (at("/>")) {
            pos_ += 2;
            empty = true;
            break;
        }
        if (pos_ == beforeBlanks)
            return giveUp(); // attributes stand apart
        // Entries from earlier tags are reused with their string storage; a new one is made only
        // when this tag has more attributes than the vector holds.
        if (attributeCount_ == attributes_.size())
            attributes_.emplace_back();
        Attribute& a = attributes_[attributeCount_];
        if (!readName(a.qualified, a.colon))
            return giveUp();
        skipBlanks();
        if (pos_ >= size_ || data_[pos_] != '=')
            return giveUp();
        ++pos_;
        skipBlanks();
        if (pos_ >= size_ || (data_[pos_] != '"' && data_[pos_] != '\''))
            return giveUp();
        const char quote = data_[pos_++];
        a.valueText.clear();
        for (;;) {
            if (pos_ >= size_)
                return giveUp();
            const char c = data_[pos_];
            if (c == quote) {
                ++pos_;
                break;
            }
            if (c == '<')
                return giveUp();
            if (c == '&') {
                if (!reference(a.valueText))
                    return giveUp();
                continue;
            }
            // Only literal blanks become spaces, and "\r\n" becomes one. A reference such as
            // "&#10;" was handled above and keeps its line end.
            if (c == '\t' || c == '\n' || c == '\r') { // a blank or line end in a value is a blank
                a.valueText.push_back(u' ');
                ++pos_;
                if (c == '\r' && pos_ < size_ && data_[pos_] == '\n')
                    ++pos_;
                continue;
            }
            if (!appendCharacter(a.valueText, pos_))
                return giveUp();
        }
        // Namespace declarations are not attributes.
        const QStringView q = a.qualifiedName();
        const bool declaresDefault = q == u"xmlns";
        if (declaresDefault || (a.colon == 5 && q.startsWith(u"xmlns:"))) {
            const QStringView prefix = declaresDefault ? QStringView() : q.sliced(6);
            // The prefixes xml and xmlns may not be declared, and a prefix may not be given an
            // empty namespace. An empty xmlns="" is accepted and cancels an outer default.
            if (prefix == u"xml" || prefix == u"xmlns" || (!prefix.isEmpty() && a.valueText.empty()))
                return giveUp();
            for (size_t k = declaredFrom_; k < scopeCount_; ++k)
                if (scope_[k].prefix() == prefix)
                    return giveUp(); // declared twice on one tag
            if (scopeCount_ == scope_.size())
                scope_.emplace_back();
            NamespaceDeclaration& d = scope_[scopeCount_++];
            d.prefixText.assign(prefix.utf16(), size_t(prefix.size()));
            d.uriText = a.valueText;
            ++declaredCount_;
            // attributeCount_ is not raised, so the next attribute overwrites this entry; the
            // declaration has been copied into scope_ by now.
            continue;
        }
        ++attributeCount_;
    }
    // The namespaces, now that the tag's own declarations are in force.
    if (!resolve(nameColon_ < 0 ? QStringView() : qualifiedName().first(nameColon_), uri_))
        return giveUp();
    for (size_t i = 0; i < attributeCount_; ++i) {
        Attribute& a = attributes_[i];
        a.uri = QStringView();
        // An attribute without a prefix has no namespace, even where a default is in force.
        if (a.colon >= 0 && !resolve(a.qualifiedName().first(a.colon), a.uri))
            return giveUp();
        for (size_t k = 0; k < i; ++k) {
            const Attribute& b = attributes_[k];
            // Besides equal written names, two prefixes bound to one namespace clash: a:x and b:x
            // are the same attribute when a and b share a URI.
            if (a.qualified == b.qualified || (!a.uri.isEmpty() && a.uri == b.uri && a.name() == b.name()))
                return giveUp(); // one attribute given twice
        }
    }
    open_.push_back({nameAt, nameLength, scopeBefore});
    pendingEnd_ = empty;
    return StartElement;
}

PlainXmlReader::TokenType PlainXmlReader::endTag()
{
    pos_ += 2; // "</"
    const qsizetype nameAt = pos_;
    if (!readName(name_, nameColon_))
        return giveUp();
    const qsizetype nameLength = pos_ - nameAt;
    skipBlanks();
    if (pos_ >= size_ || data_[pos_] != '>' || open_.empty())
        return giveUp();
    ++pos_;
    const Open& o = open_.back();
    // Compares the bytes of the two tags in the text itself, so the prefix must match as written,
    // not just the namespace.
    if (o.nameLength != nameLength || std::memcmp(data_ + o.nameAt, data_ + nameAt, size_t(nameLength)) != 0)
        return giveUp(); // not the element open
    // Comes before the scope is cut back, since the prefix may be declared on this very element.
    // The entry stays in scope_ after the cut, so uri_ remains readable until a later start tag
    // reuses it.
    if (!resolve(nameColon_ < 0 ? QStringView() : qualifiedName().first(nameColon_), uri_))
        return giveUp();
    scopeCount_ = o.scopeSize;
    open_.pop_back();
    if (open_.empty())
        phase_ = Phase::Epilog;
    return EndElement;
}

PlainXmlReader::TokenType PlainXmlReader::comment()
{
    pos_ += 4; // "<!--"
    for (;;) {
        if (pos_ + 1 >= size_)
            return giveUp();
        if (data_[pos_] == '-' && data_[pos_ + 1] == '-')
            break;
        if (!appendCharacter(text_, pos_))
            return giveUp();
    }
    // "--" may appear only as part of the closing "-->", so both "a -- b" and a comment ending in
    // "--->" give up.
    if (pos_ + 2 >= size_ || data_[pos_ + 2] != '>')
        return giveUp(); // "--" inside a comment
    pos_ += 3;
    return Comment;
}

PlainXmlReader::TokenType PlainXmlReader::characters()
{
    whitespace_ = true;
    while (pos_ < size_ && data_[pos_] != '<') {
        const char c = data_[pos_];
        if (c == '&') {
            // A reference makes the text count as more than whitespace even when it stands for a
            // blank, as "&#32;" does.
            whitespace_ = false;
            if (!reference(text_))
                return giveUp();
            continue;
        }
        if (c == ']' && at("]]>"))
            return giveUp();
        if (!isBlank(c))
            whitespace_ = false;
        if (!appendCharacter(text_, pos_))
            return giveUp();
    }
    if (pos_ >= size_)
        return giveUp(); // the text stops inside an element
    return Characters;
}

PlainXmlReader::TokenType PlainXmlReader::cdata()
{
    // Inside CDATA "&" and "<" are ordinary text, so there is no call to reference(). whitespace_
    // stays false even for blanks alone, and an empty section still gives a Characters token.
    pos_ += 9; // "<![CDATA["
    cdata_ = true;
    for (;;) {
        if (pos_ + 2 >= size_)
            return giveUp();
        if (data_[pos_] == ']' && data_[pos_ + 1] == ']' && data_[pos_ + 2] == '>')
            break;
        if (!appendCharacter(text_, pos_))
            return giveUp();
    }
    pos_ += 3;
    return Characters;
}

qint64 PlainXmlReader::lineNumber() const { return lineAt(pos_); }

qint64 PlainXmlReader::lineAt(qsizetype place) const
{
    place = std::clamp<qsizetype>(place, 0, size_);
    // The last place and its line are remembered, so asking for rising places scans the text once
    // in all. A place further back starts the count again from the top.
    if (place < linePos_) {
        linePos_ = 0;
        line_ = 1;
    }
    for (; linePos_ < place; ++linePos_) {
        const char c = data_[linePos_];
        if (c == '\n' || (c == '\r' && !(linePos_ + 1 < size_ && data_[linePos_ + 1] == '\n')))
            ++line_;
    }
    return line_;
}

} // namespace corvane
