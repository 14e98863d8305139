#pragma once

#include <QString>

namespace quorvel {

class IForm;

// The nine working windows the main window hosts, one instance each for the whole run.
enum class WindowKind {
    ListContact, // TFListContact
    ImportContact, // TFMListImportContact
    ListGroup, // TFListGroup
    ListIndicatifs, // TFListIndicatifs
    SMSCompose, // TFSMSCompose
    ListCampgne, // TFListCampgne
    ListOutbox, // TFListOutbox
    ListSentItem, // TFListSentItem
    ListInbox, // TFListInbox
};

struct WorkingWindowInfo
{
    WindowKind kind;
    const char *className; // as Qt names it, namespace included: the context of its captions
    const char *objectName; // the instance's name: FListContact, ...
    const char *caption; // French window caption
    const char *panelCaption; // French caption panel text, with its leading blank
    const char *icon; // resource name of its icon
};

class WorkingWindows
{
public:
    static const WorkingWindowInfo &info(WindowKind kind);
    // Builds the program's window of that kind (its FormCreate runs), not yet docked.
    static IForm *create(WindowKind kind);
};

} // namespace quorvel
