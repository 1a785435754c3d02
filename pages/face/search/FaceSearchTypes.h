#pragma once

#include <QMap>

#include <string>
#include <vector>

// The chosen channels grouped by the face-analysis server that serves them: the server's
// connection handle, then the channel uids in tree order.
using IAUChannelMap = QMap<long, std::vector<std::string>>;
