#include "tests/reference/pref_open_document.h"

#include <string>
#include <utility>

#include "platform/file_system.h"

namespace {

// The document's entries, as a save writes them.
void WriteEntries(const PrefDocument& doc, PrefWriter& out) {
    for (const PrefEntry& e : doc.Entries()) {
        switch (e.Kind) {
            case PrefEntryKind::Group:
                out.Group(e.Name);
                break;
            case PrefEntryKind::Comment:
                out.Comment(e.Name);
                break;
            case PrefEntryKind::Key:
                out.Key(e.Name, e.Value);
                break;
        }
    }
}

struct OpenDocument {
    bool Active = false;        // a document exists: a file was opened or created, or a path kept
    bool ReadOnly = false;      // changes are discarded at close
    bool FromCreate = false;    // replaces the file at close even when nothing was written
    bool CreateFailed = false;  // the close owes the caller a failure
    PrefDocument Doc;
    std::string Path;  // as given: symbolic links are followed when writing
    PrefSave Save;     // begun by PrefCreateFile

    bool Close();
    // A document still open when the program ends is closed as PrefCloseFile would.
    ~OpenDocument() { Close(); }
};

bool OpenDocument::Close() {
    if (CreateFailed) {
        CreateFailed = false;
        return false;
    }
    bool ok = true;
    if (Active) {
        const auto format = [this](PrefWriter& out) {
            // A created document with no writes is an empty file, not a byte-order mark.
            if (Doc.Modified()) WriteEntries(Doc, out);
        };
        if (FromCreate) {
            ok = Save.Finish(format);
        } else if (Doc.Modified() && !ReadOnly) {
            ok = PrefSaveFile(Path, format);
        }
    }
    Active = ReadOnly = FromCreate = false;
    Doc = PrefDocument();
    Path.clear();
    Save = PrefSave();  // a document that was not due still made its temporary file
    return ok;
}

OpenDocument current;

}  // namespace

int PrefOpenFile(const std::string& path) {
    current.Close();
    current.Active = true;
    current.Path = path;
    // The lines as the game reads them, put back together as a file of them.
    std::string bytes = "\xEF\xBB\xBF";
    const int read = PrefReadLines(path, [&](const PrefLine& line) {
        switch (line.Kind) {
            case PrefEntryKind::Group:
                bytes.append("[").append(line.Name).append("]\n");
                break;
            case PrefEntryKind::Comment:
                bytes.append("; ").append(line.Name).append("\n");
                break;
            case PrefEntryKind::Key:
                bytes.append(line.Name).append(" = ").append(line.Value).append("\n");
                break;
        }
    });
    if (read == 0) {
        // A file that is there but cannot be read is never replaced by what we did not see; a
        // missing one is kept, so writes and a close create it.
        current.ReadOnly = !PrefLastError().empty();
        return 0;
    }
    current.Doc = PrefDocument::ParseOwned(std::move(bytes));
    current.ReadOnly = file_system::MayWrite(path) != 0;
    return 1;
}

int PrefCreateFile(const std::string& path) {
    current.Close();
    if (!current.Save.Begin(path)) {
        current.CreateFailed = true;
        return 0;
    }
    current.Active = true;
    current.FromCreate = true;
    current.Path = path;
    return 1;
}

bool PrefCloseFile() {
    return current.Close();
}

int PrefSelectGroup(const std::string& name) {
    return current.Active ? current.Doc.SelectGroup(name) : 0;
}

std::string PrefReadString(const std::string& key, const std::string& def) {
    return current.Active ? current.Doc.ReadString(key, def) : def;
}

std::int32_t PrefReadInteger(const std::string& key, std::int32_t def) {
    return current.Active ? current.Doc.ReadInteger(key, def) : def;
}

int PrefWriteComment(const std::string& text) {
    if (!current.Active) return 0;
    current.Doc.WriteComment(text);
    return 1;
}

void PrefWriteString(const std::string& key, const std::string& text) {
    if (current.Active) current.Doc.WriteString(key, text);
}

void PrefWriteInteger(const std::string& key, std::int32_t value) {
    if (current.Active) current.Doc.WriteInteger(key, value);
}

std::size_t PrefGroupCount() {
    return current.Active ? current.Doc.GroupCount() : 0;
}

int PrefNextGroup() {
    return current.Active ? current.Doc.NextGroup() : 0;
}
int PrefScanKeys() {
    return current.Active ? current.Doc.ScanKeys() : 0;
}
int PrefNextKey() {
    return current.Active ? current.Doc.NextKey() : 0;
}
std::string PrefKeyName() {
    return current.Active ? current.Doc.KeyName() : std::string();
}
std::string PrefKeyValue() {
    return current.Active ? current.Doc.KeyValue() : std::string();
}
