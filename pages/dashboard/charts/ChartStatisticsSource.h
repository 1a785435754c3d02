#pragma once

#include "widgets/tree/Node.h"

#include <QString>
#include <QVector>

class ParlexRequestMessage;
class ParlexResponseMessage;

// Where the chart pages get their figures: the statistics requests, the text of the last
// failure, and the person groups of the picker. The platform's by default; tests put a fake
// in its place.
class ChartStatisticsSource
{
public:
    virtual ~ChartStatisticsSource() = default;

    /// Sends a statistics request through the statistics manager's operation for its class and
    /// waits for the answer (the event loop runs meanwhile). False on failure or for a class
    /// the manager does not serve.
    virtual bool send(ParlexRequestMessage &request, ParlexResponseMessage &response);
    /// Translated text of the last failure.
    virtual QString errorString() const;
    /// The person groups as tree nodes, asked of the platform again.
    virtual QVector<Node> personGroupNodes();

    /// The platform's source, shared.
    static ChartStatisticsSource *platform();
};
