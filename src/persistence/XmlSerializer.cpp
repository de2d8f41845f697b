/*
 * Turns a LevelData into XML text and back, with a pugixml tree in between. Writing builds the
 * whole tree and then prints it into a string. Reading first checks size, syntax, nesting depth
 * and root element, then walks down through lines, objects and values. Elements with other names
 * are skipped and missing ones keep the value already there, while a malformed value or a repeated
 * single value throws SaveFileError. The caller's record is assigned only at the very end, so a
 * failed read leaves it untouched.
 */
#include "persistence/XmlSerializer.h"

#include <pugixml.hpp>

#include <charconv>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "persistence/SaveFileError.h"

namespace volley {
namespace {

constexpr const char* kXsi = "http://www.w3.org/2001/XMLSchema-instance";
constexpr const char* kXsd = "http://www.w3.org/2001/XMLSchema";

struct PoolIDName {
    PoolID id;
    std::string_view name;
};
// Writing and reading share this table, so every name that NameOf gives is one that ReadPoolID
// accepts. A new PoolID value needs a row here before it can be saved.
constexpr PoolIDName kPoolIDNames[] = {
    {PoolID::Block, "Block"},
    {PoolID::ExtraBall, "ExtraBall"},
    {PoolID::None, "None"},
};

// Collects the printed document. pugixml hands it over in pieces, so write appends and must not
// replace.
class StringWriter : public pugi::xml_writer {
public:
    void write(const void* data, size_t size) override { text.append(static_cast<const char*>(data), size); }
    std::string text;
};

// --- Writing ---

std::string_view NameOf(PoolID id) {
    for (const PoolIDName& entry : kPoolIDNames) {
        if (entry.id == id) return entry.name;
    }
    throw SaveFileError("cannot save an item of kind " + std::to_string(static_cast<std::int32_t>(id)) +
                        ": PoolID has no such value");
}

void AppendText(pugi::xml_node parent, const char* name, std::string_view text) {
    // set_value takes a null-terminated string, which a string_view does not promise, hence the
    // copy. Escaping of markup characters is left to pugixml when it saves.
    parent.append_child(name).append_child(pugi::node_pcdata).set_value(std::string(text).c_str());
}

void AppendInt(pugi::xml_node parent, const char* name, std::int32_t value) {
    AppendText(parent, name, std::to_string(value));
}

void AppendItem(pugi::xml_node line, const ItemSaveData& item) {
    pugi::xml_node node = line.append_child("ItemSaveData");
    AppendText(node, "item", NameOf(item.item));
    AppendInt(node, "positionInLine", item.positionInLine);
    AppendInt(node, "point", item.point);
}

// --- Reading ---

/// Where in the file a value is: line and object count from 1; 0 for a value outside the lines.
struct Place {
    size_t line = 0;
    size_t object = 0;
};

/// The place and element for an error message ("line 2, object 3: <point>"); made only on failure.
std::string Where(const Place& place, pugi::xml_node node) {
    std::string where;
    if (place.line > 0) {
        where = "line " + std::to_string(place.line) + ", object " + std::to_string(place.object) + ": ";
    }
    return where + "<" + node.name() + ">";
}

/// Text quoted in an error message, cut short: the file may hold megabytes of it.
std::string Shown(std::string_view text) {
    // A text of 50 bytes shows its first 40, then three dots before the closing quote.
    constexpr size_t kShown = 40;
    return "\"" + std::string(text.substr(0, kShown)) + (text.size() > kShown ? "...\"" : "\"");
}

bool IsXmlSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsXmlSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsXmlSpace(text.back())) text.remove_suffix(1);
    return text;
}

/// The character data of an element that holds a single value; an element inside it is an error.
std::string ValueText(pugi::xml_node node, const Place& place) {
    // A CDATA section or a comment can split one value into several nodes, so the pieces are
    // joined before trimming: "1" followed by a CDATA "2" reads as "12".
    std::string text;
    for (pugi::xml_node child : node.children()) {
        const pugi::xml_node_type type = child.type();
        if (type == pugi::node_element)
            throw SaveFileError(Where(place, node) + " holds an element, not a value");
        if (type == pugi::node_pcdata || type == pugi::node_cdata) text += child.value();
    }
    // Trimmed returns a view into the local text, so the result has to be copied before that
    // string is destroyed.
    return std::string(Trimmed(text));
}

/// An xsd:int: optional sign, decimal digits, within 32 bits.
std::int32_t ReadInt(pugi::xml_node node, const Place& place) {
    const std::string text = ValueText(node, place);
    std::string_view digits = text;
    // from_chars takes a leading minus but no plus, so one plus is dropped: "+7" reads as 7. It
    // stays in front of a minus, so that "+-7" fails instead of reading as -7.
    if (digits.size() > 1 && digits.front() == '+' && digits[1] != '-') digits.remove_prefix(1);
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // from_chars stops at the first character that does not fit, so "12a" gives 12 without an
    // error and only the end check rejects it. A number such as 2147483648 is refused through the
    // error code.
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) {
        throw SaveFileError(Where(place, node) + " is not a 32-bit integer: " + Shown(text));
    }
    return value;
}

PoolID ReadPoolID(pugi::xml_node node, const Place& place) {
    const std::string text = ValueText(node, place);
    for (const PoolIDName& entry : kPoolIDNames) {
        if (entry.name == text) return entry.id;
    }
    throw SaveFileError(Where(place, node) + " holds an unknown PoolID name: " + Shown(text));
}

bool Named(pugi::xml_node node, std::string_view name) {
    return node.type() == pugi::node_element && name == node.name();
}

/// Throws when `seen` says the element `node` came before in the same record; notes it otherwise.
void NoteOnce(pugi::xml_node node, const Place& place, bool& seen) {
    if (seen) throw SaveFileError(Where(place, node) + " appears twice");
    seen = true;
}

// The children may come in any order. A missing one keeps the default of ItemSaveData, so an empty
// object reads as a Block in column 0 with 0 points.
ItemSaveData ReadItem(pugi::xml_node node, const Place& place) {
    ItemSaveData item;
    bool itemSeen = false;
    bool positionSeen = false;
    bool pointSeen = false;
    for (pugi::xml_node child : node.children()) {
        if (Named(child, "item")) {
            NoteOnce(child, place, itemSeen);
            item.item = ReadPoolID(child, place);
        } else if (Named(child, "positionInLine")) {
            NoteOnce(child, place, positionSeen);
            item.positionInLine = ReadInt(child, place);
        } else if (Named(child, "point")) {
            NoteOnce(child, place, pointSeen);
            item.point = ReadInt(child, place);
        }
    }
    return item;
}

/// A value the record holds once; a second element of it is a damaged file (which one would be the
/// score?), not one to pick from.
std::int32_t ReadOnce(pugi::xml_node node, bool& seen) {
    // The empty Place makes Where leave out the line and object numbers, since these values lie
    // outside the lines.
    NoteOnce(node, Place{}, seen);
    return ReadInt(node, Place{});
}

std::vector<ItemSaveData> ReadLine(pugi::xml_node node, size_t lineNumber) {
    std::vector<ItemSaveData> line;
    for (pugi::xml_node child : node.children()) {
        if (!Named(child, "ItemSaveData")) continue;
        // The object about to be added gets the next number from 1; skipped elements are not
        // counted.
        line.push_back(ReadItem(child, Place{lineNumber, line.size() + 1}));
    }
    return line;
}

void ReadLines(pugi::xml_node node, LevelData& record) {
    for (pugi::xml_node child : node.children()) {
        if (!Named(child, "ArrayOfItemSaveData")) continue;
        record.lines.push_back(ReadLine(child, record.lines.size() + 1));
    }
}

/// The deepest nesting of elements in the document, walked without recursion.
int Depth(const pugi::xml_document& document) {
    // Here depth is the number of elements above the current node, so the root has 0 and counts as
    // 1. A saved object's point element, under LevelData, lines, ArrayOfItemSaveData and
    // ItemSaveData, gives 5, so the limit cannot go below that.
    int deepest = 0;
    int depth = 0;
    pugi::xml_node node = document.first_child();
    while (node) {
        if (node.type() == pugi::node_element && depth + 1 > deepest) deepest = depth + 1;
        if (node.first_child()) {
            node = node.first_child();
            ++depth;
            continue;
        }
        // With no children left, climbs to the nearest ancestor that has a next sibling; reaching
        // the document itself means that the walk is complete.
        while (node && !node.next_sibling()) {
            node = node.parent();
            --depth;
            if (node == document) return deepest;
        }
        if (node) node = node.next_sibling();
    }
    return deepest;
}

/// The single root element; text or a second element beside it is not a saved record.
pugi::xml_node RootOf(const pugi::xml_document& document) {
    pugi::xml_node root;
    for (pugi::xml_node child : document.children()) {
        const pugi::xml_node_type type = child.type();
        if (type == pugi::node_pcdata || type == pugi::node_cdata) {
            throw SaveFileError("text outside the root element");
        }
        if (type != pugi::node_element) continue;
        // pugixml accepts several top-level elements, so the rule of a single root is enforced
        // here.
        if (root) throw SaveFileError("more than one root element");
        root = child;
    }
    if (!root) throw SaveFileError("no root element");
    return root;
}

// The returned node points into the caller's document, which must outlive every use of it.
pugi::xml_node Parse(std::string_view text, pugi::xml_document& document) {
    // Checked before parsing, so that an oversized text never gets a tree built for it. A text of
    // exactly kMaxBytes passes.
    if (text.size() > XmlSerializer::kMaxBytes) {
        throw SaveFileError("larger than " + std::to_string(XmlSerializer::kMaxBytes) + " bytes (" +
                            std::to_string(text.size()) + ")");
    }
    const pugi::xml_parse_result parsed =
        document.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_auto);
    if (!parsed) {
        throw SaveFileError(std::string("not well-formed XML: ") + parsed.description() + " at byte " +
                            std::to_string(parsed.offset));
    }
    if (Depth(document) > XmlSerializer::kMaxDepth) {
        throw SaveFileError("elements nested more than " + std::to_string(XmlSerializer::kMaxDepth) +
                            " deep");
    }
    pugi::xml_node root = RootOf(document);
    if (std::string_view(root.name()) != "LevelData") {
        throw SaveFileError("the root element is " + Shown(root.name()) + ", not \"LevelData\"");
    }
    return root;
}

}  // namespace

// An item kind without a name throws from NameOf before any text is returned, and so before
// DataHandle::SaveData begins to write the file.
std::string XmlSerializer::Serialize(const LevelData& record) {
    pugi::xml_document document;
    // With its own declaration node the document states its encoding; pugixml would otherwise
    // print a default one without it.
    pugi::xml_node declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "utf-8";
    pugi::xml_node root = document.append_child("LevelData");
    root.append_attribute("xmlns:xsi") = kXsi;
    root.append_attribute("xmlns:xsd") = kXsd;
    // Added even when the record has no lines, because it is the presence of this element that
    // makes Deserialize clear the caller's lines.
    pugi::xml_node lines = root.append_child("lines");
    for (const std::vector<ItemSaveData>& line : record.lines) {
        pugi::xml_node node = lines.append_child("ArrayOfItemSaveData");
        for (const ItemSaveData& item : line) AppendItem(node, item);
    }
    AppendInt(root, "userPoint", record.userPoint);
    AppendInt(root, "amountBalls", record.amountBalls);
    // Last, after the elements every reader knows: older readers skip it, as they skip any other.
    AppendInt(root, "numberOfBalls", record.numberOfBalls);

    StringWriter writer;
    document.save(writer, "  ", pugi::format_indent, pugi::encoding_utf8);
    // The text is a member of a local object, which a plain return would copy, so the move is
    // spelled out.
    return std::move(writer.text);
}

void XmlSerializer::Deserialize(std::string_view text, LevelData& record) {
    pugi::xml_document document;
    pugi::xml_node root = Parse(text, document);
    // Starts from the caller's values, so an element that the file lacks keeps them. DataHandle
    // passes a fresh record, which is why a file without numberOfBalls reads as 0 there.
    LevelData read = record;
    bool linesSeen = false;
    bool userPointSeen = false;
    bool amountBallsSeen = false;
    bool numberOfBallsSeen = false;
    for (pugi::xml_node child : root.children()) {
        if (Named(child, "lines")) {
            // A found <lines> replaces the caller's; a second one adds to the first, as a list does.
            if (!linesSeen) read.lines.clear();
            linesSeen = true;
            ReadLines(child, read);
        } else if (Named(child, "userPoint"))
            read.userPoint = ReadOnce(child, userPointSeen);
        else if (Named(child, "amountBalls"))
            read.amountBalls = ReadOnce(child, amountBallsSeen);
        else if (Named(child, "numberOfBalls"))
            read.numberOfBalls = ReadOnce(child, numberOfBallsSeen);
    }
    // Reached only when nothing threw: if userPoint was read but amountBalls after it is
    // malformed, the caller still has its old score and lines.
    record = std::move(read);
}

}  // namespace volley
