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

    // Who claims rows, and how old a claim must be before another gateway takes the row
    // over (its gateway died or hung in the middle of a send).
    struct Claim
    {
        std::string gateway;
        int staleSeconds = 600;
        // The back-off's minute: a failed row waits 1, 2, 4, 8 then 16 of them.
        int retryUnitSeconds = 60;
    };

    // The states a row may be sent in: new, then taken and failed up to four times.
    static constexpr int SendableStates[] = { 1, 10, 11, 12, 13, 14 };

    explicit GatewayStatements(Names names);
    GatewayStatements(Names names, Claim claim);

    const Names &names() const { return m_names; }
    const Claim &claimSettings() const { return m_claim; }

    // When a row in the given state is due: its time has come and no other gateway holds a
    // fresh claim on it. The one place that says what "due" means: the selection and the
    // claim both use it.
    std::string dueCondition(int state) const;
    // The oldest due outbox row in a state that may be sent. One branch per state, each
    // served in order by the (state, time) index, so that a pass reads a handful of index
    // entries however many rows are due.
    std::string selectDue() const;
    // Takes the row for this gateway when it is still due in the state read: exactly one
    // gateway's claim changes the row (affected rows 1); the others see 0.
    std::string claim(std::string_view id, int state) const;
    // A row taken for the first time: state 1 to 10.
    std::string markTaken(std::string_view id) const;
    // A failed send gives the row back to every gateway.
    std::string releaseClaim(std::string_view id) const;
    // A first attempt that failed: the row is given back and waits one back-off unit.
    std::string backOff(std::string_view id) const;
    std::string markSent(std::string_view id) const;
    std::string copyToSentItems(std::string_view id) const;
    std::string deleteFromOutbox(std::string_view id) const;
    // The failure counted up; a row still to be tried waits 2, 4, 8 or 16 back-off units.
    std::string countFailure(std::string_view id, int nextState) const;
    // Sent rows of this gateway still in the outbox: their copy failed. Rows another gateway
    // sent are its own business.
    std::string selectUncopied() const;
    std::string insertReceived(
        std::string_view text, std::string_view date, std::string_view number) const;

    // The id as it goes into a statement: unchanged when it is a whole number (the id
    // column's own kind), quoted otherwise so that no text read from a row becomes SQL.
    static std::string idLiteral(std::string_view id);

private:
    Names m_names;
    Claim m_claim;
};
