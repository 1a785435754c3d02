#pragma once

// Counts the pictures of one page of results as their downloads end, and says once when the
// page is complete.
//
// A page starts with the number of pictures it expects; every picture is counted exactly once,
// as succeeded or failed (a picture that will not come at all counts as failed at once).
// `reachFinished` answers true a single time per page: when the last expected picture has been
// counted. A dropped page never finishes.
class DownloadTally
{
public:
    void start(int expected);
    // Forgets the page: nothing more finishes until the next start.
    void drop() { m_bFinishedShown = true; }

    void countSucceeded() { ++m_nSucceeded; }
    void countFailed() { ++m_nFailed; }
    bool reachFinished();

    int expected() const { return m_nExpected; }
    int succeeded() const { return m_nSucceeded; }
    int failed() const { return m_nFailed; }

private:
    int m_nExpected = 0;
    int m_nSucceeded = 0;
    int m_nFailed = 0;
    bool m_bFinishedShown = true;
};
