#pragma once

#include <string>
#include <string_view>

// The texts of the statements the dispatch loop runs, built from the table and column names
// of the settings. Values that come from outside (received texts and numbers) are quoted with
// their single quotes doubled; the connection's session has NO_BACKSLASH_ESCAPES, so that is
// the whole of quoting.
class GatewayStatements
{
public:
    struct Names
    {
        std::string outbox;
        std::string sentItems;
        std::string inbox;
        std::string idField;
        std::string numField;
        std::string textField;
        std::string stateField;
    };

    explicit GatewayStatements(Names names);

    const Names &names() const { return m_names; }

    // The oldest due outbox row in a state that may be sent.
    std::string selectDue() const;
    // A row taken for the first time: state 1 to 10.
    std::string markTaken(std::string_view id) const;
    std::string markSent(std::string_view id) const;
    std::string copyToSentItems(std::string_view id) const;
    std::string deleteFromOutbox(std::string_view id) const;
    std::string countFailure(std::string_view id, int nextState) const;
    std::string insertReceived(
        std::string_view text, std::string_view date, std::string_view number) const;

    // The id as it goes into a statement: unchanged when it is a whole number (the id
    // column's own kind), quoted otherwise so that no text read from a row becomes SQL.
    static std::string idLiteral(std::string_view id);

private:
    Names m_names;
};
