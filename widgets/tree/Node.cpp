#include "widgets/tree/Node.h"

void Node::registerMetaTypes()
{
    static const bool done = [] {
        qRegisterMetaType<Node>("Node");
        qRegisterMetaType<QVector<Node>>("QVector<Node>");
        return true;
    }();
    Q_UNUSED(done)
}
