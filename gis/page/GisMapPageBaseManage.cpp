// Map management on the GIS map page: adding picture maps (with the upload of their picture),
// the GIS world map and GIS nodes, changing a node's name, parent, centre and zoom, renaming,
// deleting, and moving sub-map buttons.
#include "gis/page/GisMapPageBase.h"

#include "gis/files/GisPlatformPort.h"
#include "gis/files/MapUtil.h"
#include "gis/maptools/GisAddFirstMapWidget.h"
#include "gis/maptools/GisMapNodeUnitWidget.h"
#include "gis/maptools/MapPointText.h"
#include "gis/tree/GisAddNewMapDialog.h"
#include "gis/tree/GisMapTreeView.h"
#include "gis/tree/MapListRules.h"
#include "gis/view/GisMapGraphWidget.h"

#include "app/i18n/AppLanguageTr.h"
#include "app/ui/InputValidator.h"
#include "media/factory/VideoSubWinFactory.h"
#include "media/window/PlayCtrlParam.h"
#include "serverlink/SubmitWait.h"
#include "serverlink/ZrpClient.h"
#include "widgets/combo/KtComboBoxWithTree.h"
#include "widgets/dialog/KtMessageDialog.h"
#include "widgets/tree/KtTreeView.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimerEvent>

namespace {

QString manageText(const char *key)
{
    return AppLanguageTr::text(QLatin1String(key));
}

// Compares with a tolerance of 1e-12 on each axis instead of exact equality: a difference of 1e-13
// counts as the same point, one of 1e-6 does not.
bool samePoint(const QPointF &a, const QPointF &b)
{
    return qAbs(a.x() - b.x()) <= 1e-12 && qAbs(a.y() - b.y()) <= 1e-12;
}

} // namespace

// The code is worked out from m_vecMaps as last loaded, so the list has to be reloaded after a
// change before the next code is asked for. Callers take an empty result to mean that no further
// map fits under this parent.
QString GisMapPageBase::organizeMapCode(int parentId)
{
    return map_rules::organizeMapCode(m_vecMaps, parentId);
}

// ---- starting an add ------------------------------------------------------------------------

void GisMapPageBase::on_pushButtonAdd_clicked()
{
    const ParlexLocalMap current = m_pMapTree->getOperatorMap(false);
    // On a GIS map the default centre is only a marker: slotAddButtonClicked recognises it and
    // puts the current centre of the view in its place. On other maps the new button starts at (0,
    // 0).
    slotAddButtonClicked(current.get_local_map_type() == 1 ? GisMapGraphWidget::defaultGisCenter()
                                                           : QPointF(0, 0));
}

void GisMapPageBase::slotAddButtonClicked(QPointF pos)
{
    if (!m_bMayEdit)
        return;
    // The depth is looked at here only from the sixth map on. An add that passes can still be
    // refused later, when organizeMapCode returns an empty code for the parent.
    if (m_vecMaps.size() > 5) {
        const ParlexLocalMap current = m_pMapTree->getOperatorMap(false);
        if (map_rules::mapDepth(m_vecMaps, current.get_id()) > kMaxDepth) {
            toast(manageText("TK_TooMuchSubMap"), 2);
            return;
        }
    }
    if (samePoint(pos, GisMapGraphWidget::defaultGisCenter()))
        pos = m_pMapView->getViewCenterLonLat();
    // The position waits in m_objPendingMap while the dialog is open; slotMapSelectFinished fills
    // in the rest of the same record and leaves the position as set here.
    m_objPendingMap.set_local_map_postion_x(pos.x());
    m_objPendingMap.set_local_map_position_y(pos.y());
    // The argument tells the dialog whether this will be the first map of all.
    m_pAddMapDialog->openForNewMap(m_vecMaps.empty());
}

// ---- picture maps ---------------------------------------------------------------------------

void GisMapPageBase::endMapAdd(bool added)
{
    if (m_pAddMapDialog)
        m_pAddMapDialog->addEnded(added);
}

void GisMapPageBase::slotMapSelectFinished(QString name, QString filePath)
{
    if (m_nUploadTimerId) {
        // The platform takes one upload at a time (and the copy on its way stays untouched).
        toast(manageText("TK_UploadRunning"), 2);
        return;
    }
    // Every way out below tells the dialog how its add ended, in one message.
    const auto refuse = [this](const QString &text, int kind) {
        toast(text, kind);
        endMapAdd(false);
    };
    // Pending moves go out before the add. The result is not used: a refused move stays pending
    // and does not hold up the new map.
    saveMapChanges();
    // The first map hangs under the parent id 1, since there is no map in the tree yet to take as
    // parent.
    const int parentId = m_vecMaps.empty() ? 1 : m_pMapTree->getOperatorMap(false).get_id();
    QImage image;
    if (!image.load(filePath) || image.isNull()) {
        qCritical() << "GisMapPageBase::slotMapSelectFinished() Load " << filePath << "failed!";
        refuse(manageText("TK_ImageLoadFaile"), 3);
        return;
    }
    if (m_pMapTree->isRepeatMapName(parentId, name)) {
        refuse(manageText("TK_RepeatMapName"), 3);
        return;
    }
    const QString code = organizeMapCode(parentId);
    if (code.isEmpty()) {
        refuse(manageText("TK_TooMuchSubMap"), 2);
        return;
    }
    const QString folder = m_strUploadFolder.isEmpty() ? QDir::tempPath() : m_strUploadFolder;
    // The file is named after the map code and keeps only the last suffix of the chosen picture:
    // code 001 with plan.v2.png gives 001.png.
    const QString fileName = QStringLiteral("%1.%2").arg(code, QFileInfo(filePath).suffix());
    const QString temp = QDir(folder).filePath(fileName);
    // A leftover of the same name has to go first, because the success of save() is judged below
    // by whether the file exists.
    QFile::remove(temp);
    // The picture is fitted into 1024 x 768 with its proportions kept: 4000 x 2000 becomes 1024 x
    // 512. Smaller ones are enlarged, so 512 x 384 becomes 1024 x 768.
    image.scaled(1024, 768, Qt::KeepAspectRatio, Qt::FastTransformation).save(temp);
    if (!QFileInfo::exists(temp)) {
        qCritical() << temp << " not exist!";
        refuse(manageText("TK_ImageLoadFaile"), 3);
        return;
    }
    m_objPendingMap.set_local_map_name(name.toStdString());
    m_objPendingMap.set_local_map_code(code.toStdString());
    // Width and height are those of the chosen picture, not of the scaled copy that is uploaded.
    // For a picture of 4000 x 2000 the record says 4000 and 2000.
    m_objPendingMap.set_local_map_width(image.width());
    m_objPendingMap.set_local_map_height(image.height());
    m_objPendingMap.set_local_map_note(std::string());
    m_objPendingMap.set_local_map_url(fileName.toStdString());
    m_objPendingMap.set_parent_map_id(parentId);
    m_objPendingMap.set_local_map_type(2);
    m_strUploadFile = temp;
    GisPlatformPort *port = GisPlatformPort::instance();
    // Starting the upload does not add the map. The timer polls the transfer, and
    // uploadStateChanged adds the record once the picture has arrived. A non-zero timer id is also
    // what marks an upload as running.
    if (port->uploadMap(temp, MapUtil::getRemoteMapPath(fileName))) {
        m_nUploadTimerId = startTimer(kUploadPollMs);
    } else {
        port->stopUploadMap();
        removeUploadCopy();
        refuse(port->errorText(), 3);
    }
}

// Can be called when there is no copy. The path is forgotten even if the file could not be
// removed, and the warning is given only when the file is really still there.
void GisMapPageBase::removeUploadCopy()
{
    if (m_strUploadFile.isEmpty())
        return;
    if (!QFile::remove(m_strUploadFile) && QFileInfo::exists(m_strUploadFile))
        qWarning() << "GisMapPageBase: cannot remove the upload copy" << m_strUploadFile;
    m_strUploadFile.clear();
}

void GisMapPageBase::timerEvent(QTimerEvent *event)
{
    // The id is 0 while no upload runs, and Qt gives no running timer that id, so other timers
    // reach the base class.
    if (event->timerId() == m_nUploadTimerId)
        uploadStateChanged();
    else
        BaseWidget::timerEvent(event);
}

// Runs every kUploadPollMs while an upload is under way. States 0 to 3 keep it waiting, 4 and 5
// end in success, and anything else, negative values included, is a failure.
void GisMapPageBase::uploadStateChanged()
{
    GisPlatformPort *port = GisPlatformPort::instance();
    const MapFileTransState state = port->getUploadState();
    qDebug() << "GisMapPageBase::uploadStateChanged() trans state changed"
             << "m_nFileTransState " << state.m_nFileTransState << "m_nTransSize "
             << state.m_nTransSize << "m_nFileSize " << state.m_nFileSize << "m_objFileName "
             << state.m_objFileName;
    const int s = state.m_nFileTransState;
    if (s >= 0 && s <= 3)
        return; // running (0: the transfer has not reported yet)
    // The timer is stopped and its id cleared before the result is handled. Otherwise another tick
    // could handle the same end twice, and slotMapSelectFinished would go on refusing new
    // pictures.
    killTimer(m_nUploadTimerId);
    m_nUploadTimerId = 0;
    port->stopUploadMap();
    if (s != 4 && s != 5) {
        removeUploadCopy();
        toast(manageText("TK_UploadMapFailed") + port->errorText(), 3);
        endMapAdd(false);
        return;
    }
    // The local copy the map is shown from: the file its platform name is cached in; the scaled
    // copy in the temporary folder goes.
    const QString source = state.m_objFileName.isEmpty() ? m_strUploadFile : state.m_objFileName;
    const QString local =
            MapUtil::getMapFilePath(QString::fromStdString(m_objPendingMap.get_local_map_url()));
    if (!local.isEmpty()) {
        // QFile::copy does not overwrite an existing file, so an older picture under this name is
        // removed first.
        QFile::remove(local);
        QFile::copy(source, local);
    }
    // Only after the copy above, which may read from this very file.
    removeUploadCopy();
    // The platform gets the record only now that the picture is there, so a failed upload leaves
    // no map without its picture. addMapRecord reports a refusal itself.
    if (!addMapRecord(m_objPendingMap)) {
        endMapAdd(false);
        return;
    }
    showEmptyState(false);
    // Deleting the last map hides the Delete button, so a hidden one here means that the list may
    // have been empty. The buttons come back only for those who may edit.
    if (m_pButtonDelete->isHidden() && m_bMayEdit) {
        m_pButtonDelete->show();
        m_pButtonEdit->show();
        m_pButtonAdd->show();
    }
    toast(manageText("TK_AddSuccess"), 1);
    refreshParentMapCombo();
    endMapAdd(true);
}

// Used for picture maps and for the GIS world map. It shows the toast of a refusal itself, so
// callers only have to end the add in the dialog. The list is reloaded before the selection, which
// looks for the new map by its code.
bool GisMapPageBase::addMapRecord(ParlexLocalMap &record)
{
    GisPlatformPort *port = GisPlatformPort::instance();
    if (!port->addMap(record)) {
        qDebug() << "slotMapSelectFinished failed " << port->errorText();
        toast(manageText("TK_AddFailed") + port->errorText(), 3);
        return false;
    }
    reloadMapList();
    m_pMapTree->selectMap(QString::fromStdString(record.get_local_map_code()));
    return true;
}

// ---- the GIS world map and GIS nodes ------------------------------------------------------

void GisMapPageBase::slotGisMapModeSelected()
{
    ParlexLocalMap root;
    root.set_local_map_name(manageText("TK_GisMap").toStdString());
    root.set_local_map_code(organizeMapCode(1).toStdString());
    root.set_local_map_note("this is gis map");
    root.set_local_map_zoomlevel(4);
    root.set_local_map_postion_x(GisMapGraphWidget::kDefaultLongitude);
    root.set_local_map_position_y(GisMapGraphWidget::kDefaultLatitude);
    root.set_parent_map_id(1);
    root.set_local_map_type(1);
    // Replaces the whole pending record, including a position left there by slotAddButtonClicked.
    m_objPendingMap = root;
    if (!addMapRecord(m_objPendingMap)) {
        endMapAdd(false);
        return;
    }
    showEmptyState(false);
    refreshParentMapCombo();
    setEditState(m_nEditState);
    endMapAdd(true);
}

// Selects the map with this code, or its parent, in both the combo box and the tree inside it. An
// unknown code leaves the selection as it is.
void GisMapPageBase::selectInCombo(const QString &code, bool parentOfIt)
{
    if (!m_pParentTree)
        return;
    QModelIndex index;
    if (!m_pParentTree->getIndexByUid(code, index))
        return;
    // A top-level entry has no parent and is selected itself.
    if (parentOfIt && index.parent().isValid())
        index = index.parent();
    // A combo box takes only a row number, counted under its root index. The root is therefore set
    // to the entry's parent for a moment, the row is chosen there, and the root is put back so
    // that the list shows the whole tree again.
    m_pComboBoxMapTree->setRootModelIndex(index.parent());
    m_pComboBoxMapTree->setModelColumn(index.column());
    m_pComboBoxMapTree->setCurrentIndex(index.row());
    m_pComboBoxMapTree->setRootModelIndex(QModelIndex());
    // Save reads the parent from the tree's current item and not from the combo box, so the two
    // have to be kept the same.
    m_pParentTree->setCurrentIndex(index);
}

void GisMapPageBase::on_pushButtonAddGisMapNode_clicked()
{
    if (!m_pParentTree)
        return;
    // The map selected now is offered as the parent of the new node.
    selectInCombo(QString::fromStdString(m_pMapTree->getOperatorMap(false).get_local_map_code()),
                  false);
    // The note doubles as the mode of the editor: Save reads "add" or "update" from it.
    // showMapNodeEditor resets the other identifying fields but leaves the note alone.
    m_objNodeRecord.set_local_map_note("add");
    m_pLabelGisMapParent->show();
    m_pComboBoxMapTree->show();
    m_pLineEditGisMapName->clear();
    showMapNodeEditor();
}

void GisMapPageBase::on_pushButtonSetting_clicked()
{
    if (!m_pParentTree)
        return;
    const ParlexLocalMap current = m_pMapTree->getOperatorMap(false);
    const QString code = QString::fromStdString(current.get_local_map_code());
    if (code == QLatin1String("001")) {
        Node root;
        m_pParentTree->getRootItemData(root);
    } else {
        // The present parent is preselected, so that a save without a new choice finds the parent
        // unchanged and the node keeps its code.
        selectInCombo(code, true);
    }
    m_pLineEditGisMapName->setText(QString::fromStdString(current.get_local_map_name()));
    m_objNodeRecord.set_local_map_note("update");
    // A parent can be chosen only for GIS nodes below the root. The root, code 001, has a fixed
    // place, and picture maps are not re-parented here.
    const bool parentChoice = current.get_local_map_type() == 1 && code != QLatin1String("001");
    m_pLabelGisMapParent->setVisible(parentChoice);
    m_pComboBoxMapTree->setVisible(parentChoice);
    showMapNodeEditor();
}

void GisMapPageBase::showMapNodeEditor()
{
    m_objNodeRecord.set_parent_map_id(-99999);
    m_objNodeRecord.set_id(-99999);
    m_objNodeRecord.set_local_map_code(std::string());
    // Centres the marker over the view: with a view of 1000 x 600 and a marker of 200 x 100 it
    // goes to (400, 250).
    m_pNodeMarker->move((m_pMapView->width() - m_pNodeMarker->width()) / 2,
                        (m_pMapView->height() - m_pNodeMarker->height()) / 2);
    // The marker shows where the view stands now, before the map moves at all.
    int zoom = 0;
    const QPointF centre = m_pMapView->getCenterPoint(zoom);
    m_pNodeMarker->slotMapCenterPointChanged(centre, zoom);
    m_pNodeMarker->show();
    m_pMapView->setCenterPointTracking(true);
    m_pStackedHead->setCurrentWidget(m_pPageGisMapEdit);
    // Save takes the node being edited from the tree's selection, so the selection must not change
    // while the editor is open.
    m_pMapTree->setEnabled(false);
}

// Reverses showMapNodeEditor. After a successful save the marker is already hidden and tracking
// already off; doing both again changes nothing, while the head page and the tree are switched
// back only here.
void GisMapPageBase::closeMapNodeEditor()
{
    m_pNodeMarker->hide();
    m_pMapView->setCenterPointTracking(false);
    m_pStackedHead->setCurrentWidget(m_pPageMainEdit);
    m_pMapTree->setEnabled(true);
}

void GisMapPageBase::on_pushButtonCancel_clicked()
{
    closeMapNodeEditor();
}

void GisMapPageBase::on_pushButtonSave_clicked()
{
    if (m_pChangeWait->isBusy())
        return; // the node is on its way
    const QString name = m_pLineEditGisMapName->text();
    if (name.isEmpty()) {
        m_pLineEditGisMapName->setPlaceholderText(manageText("TK_MapNameEmpty"));
        markRefusedInput(m_pLineEditGisMapName, manageText("TK_MapNameEmpty"));
        return;
    }
    // The three checks add up their texts, so a name with a space that is also too long is refused
    // with both reasons at once.
    QString errors;
    if (name.contains(QLatin1Char(' ')))
        errors += manageText("TK_IllegalCharacters");
    QString special;
    // The two helpers answer in opposite senses: true here means that a forbidden character was
    // found, while checkStringLength returns false when the length does not fit.
    if (checkSpecialChar(name, special))
        errors += special;
    QString length;
    if (!checkStringLength(name, length, 0, 20))
        errors += length;
    if (!errors.isEmpty()) {
        // The refused name stays for the operator to correct, with why.
        markRefusedInput(m_pLineEditGisMapName, errors);
        return;
    }
    // An empty text takes away the mark of an earlier refusal.
    markRefusedInput(m_pLineEditGisMapName, QString());
    GisPlatformPort *port = GisPlatformPort::instance();
    // From here the node's requests are on their way: the page waits, Save takes nothing.
    const SubmitWait::Scope waiting(m_pChangeWait);
    int parentId = -99999;
    Node parentNode;
    if (m_pParentTree && m_pParentTree->getCurrentItemData(parentNode)) {
        parentId = parentNode.id;
        ParlexLocalMap parent;
        // The parent is looked up on the platform, not in the loaded list, and has to be of type
        // 1: a GIS node cannot hang under a picture map.
        if (!port->getMapById(parentId, parent) || parent.get_local_map_type() != 1) {
            toast(manageText("TK_CannotAddAreaInLocalMap"), 2);
            return;
        }
    }
    ParlexLocalMap current = m_pMapTree->getOperatorMap(false);
    const QString mode = QString::fromStdString(m_objNodeRecord.get_local_map_note());
    QPointF centre;
    int zoom = 0;
    // Centre and zoom come from the marker, which follows the map while the editor is open. The
    // operator sets them by moving the map.
    m_pNodeMarker->getCenter(centre, zoom);
    // With name and parent unchanged only the view is stored. This has to come before the check
    // for repeated names, which is given no id to leave out and could meet the node's own name.
    if (mode == QLatin1String("update") &&
        name == QString::fromStdString(current.get_local_map_name()) &&
        current.get_parent_map_id() == parentId) {
        current.set_local_map_postion_x(centre.x());
        current.set_local_map_position_y(centre.y());
        current.set_local_map_zoomlevel(zoom);
        if (updateMapNode(current)) {
            closeMapNodeEditor();
            toast(manageText("TK_ModifySuccess"), 1);
        }
        return;
    }
    if (mode == QLatin1String("update") && parentId == current.get_id() &&
        current.get_local_map_code() != "001") {
        toast(manageText("TK_CannotSelectYourSelf"), 2);
        return;
    }
    if (m_pMapTree->isRepeatMapName(parentId, name)) {
        toast(manageText("TK_RepeatMapName"), 3);
        return;
    }
    if (mode != QLatin1String("update") && mode != QLatin1String("add"))
        return;
    ParlexLocalMap record = m_objNodeRecord;
    QString oldCode;
    if (mode == QLatin1String("update")) {
        // An update starts from the node's present record, so the id and the fields not edited
        // here are kept. An add starts from the blank record of the editor.
        record = current;
        record.set_local_map_note(m_objNodeRecord.get_local_map_note());
        oldCode = QString::fromStdString(current.get_local_map_code());
        // Only a new parent brings a new code. A mere rename keeps it, and so do the descendants;
        // the root keeps 001 in any case.
        if (oldCode != QLatin1String("001") && current.get_parent_map_id() != parentId) {
            const QString code = organizeMapCode(parentId);
            if (code.isEmpty()) {
                toast(manageText("TK_TooMuchSubMap"), 2);
                return;
            }
            record.set_local_map_code(code.toStdString());
        }
    } else {
        const QString code = organizeMapCode(parentId);
        if (code.isEmpty()) {
            toast(manageText("TK_TooMuchSubMap"), 2);
            return;
        }
        record.set_local_map_code(code.toStdString());
    }
    record.set_local_map_type(1);
    record.set_parent_map_id(parentId);
    record.set_local_map_name(name.toStdString());
    record.set_local_map_postion_x(centre.x());
    record.set_local_map_position_y(centre.y());
    record.set_local_map_zoomlevel(zoom);
    const bool update = mode == QLatin1String("update");
    // The node itself first: its descendants follow it only once the platform took it, so a
    // refused change never leaves them under a code that does not exist.
    if (!(update ? updateMapNode(record) : addMapNode(record)))
        return;
    // The descendants carry the node's code as the beginning of their own, so a changed code has
    // to be passed on to them.
    const QString newCode = QString::fromStdString(record.get_local_map_code());
    if (update && newCode != oldCode) {
        QString refused;
        QStringList notRestored;
        if (!recodeChildMaps(oldCode, newCode, &refused, &notRestored)) {
            // The children that moved are back under the old code; so is the node, which
            // leaves the tree of codes as it was before the save.
            if (!port->updateMap(current)) {
                qCritical() << "GisMapPageBase: the node" << current.get_id()
                            << "could not get its code back:" << port->errorText();
                // The node goes to the front of the list, so the operator reads it before its
                // descendants.
                notRestored.prepend(QString::fromStdString(current.get_local_map_name()) +
                                    port->errorText());
            }
            if (!notRestored.isEmpty()) {
                mapsNotRestored(current.get_id(), notRestored);
                return;
            }
            // The list was last loaded with the node under its new code, so it is read again
            // before the map is looked for by its old one.
            reloadMapList();
            m_pMapTree->selectMap(oldCode);
            refreshParentMapCombo();
            toast(manageText("TK_RecodeSubMapsFailed") + refused, 3);
            return;
        }
    }
    closeMapNodeEditor();
    refreshParentMapCombo();
    updateMapPathLabel();
    toast(manageText(update ? "TK_ModifySuccess" : "TK_AddSuccess"), 1);
}

// The marker and the tracking end only once the platform took the node. After a refusal the editor
// stays open with what was entered, ready for another try. updateMapNode works the same way.
bool GisMapPageBase::addMapNode(ParlexLocalMap &record)
{
    GisPlatformPort *port = GisPlatformPort::instance();
    if (!port->addMap(record)) {
        toast(manageText("TK_AddFailed") + port->errorText(), 3);
        return false;
    }
    m_pNodeMarker->hide();
    m_pMapView->setCenterPointTracking(false);
    reloadMapList();
    return true;
}

bool GisMapPageBase::updateMapNode(ParlexLocalMap &record)
{
    GisPlatformPort *port = GisPlatformPort::instance();
    if (!port->updateMap(record)) {
        toast(manageText("TK_ModifyFailed") + port->errorText(), 3);
        return false;
    }
    m_pNodeMarker->hide();
    m_pMapView->setCenterPointTracking(false);
    // recodeChildMaps depends on this reload: the list then holds the node under its new code and
    // its descendants still under the old one, so the search by the old code finds just the maps
    // left to move.
    reloadMapList();
    return true;
}

bool GisMapPageBase::recodeChildMaps(const QString &oldCode, const QString &newCode,
                                     QString *refused, QStringList *notRestored)
{
    // Parents before their children, so that no child ever hangs under a code that does not
    // exist yet; the first refusal ends the run and puts back what it had changed.
    GisPlatformPort *port = GisPlatformPort::instance();
    std::vector<ParlexLocalMap> children;
    for (const ParlexLocalMap &map : m_vecMaps) {
        const QString code = QString::fromStdString(map.get_local_map_code());
        // The prefix finds descendants at every depth, not only the direct children.
        if (code.startsWith(oldCode) && code != oldCode)
            children.push_back(map);
    }
    map_rules::sortMaps(children);
    std::vector<ParlexLocalMap> moved;
    bool ok = true;
    for (const ParlexLocalMap &child : children) {
        ParlexLocalMap recoded = child;
        const QString code = QString::fromStdString(child.get_local_map_code());
        // Only the leading part is exchanged. With 001002 becoming 001003001, a descendant
        // 001002004 keeps its ending 004 and becomes 001003001004.
        recoded.set_local_map_code((newCode + code.mid(oldCode.size())).toStdString());
        if (!port->updateMap(recoded)) {
            ok = false;
            if (refused)
                *refused = QString::fromStdString(child.get_local_map_name()) + port->errorText();
            break;
        }
        // The record with the old code is kept, so undoing means no more than sending it again.
        moved.push_back(child);
    }
    if (!ok) {
        // Undone in reverse order, the deepest maps first. A map that cannot go back is noted and
        // the loop goes on, so one refusal does not keep the others under the new code.
        for (auto it = moved.rbegin(); it != moved.rend(); ++it) {
            ParlexLocalMap original = *it;
            if (port->updateMap(original))
                continue;
            qCritical() << "GisMapPageBase::recodeChildMaps the map" << original.get_id()
                        << "could not get its code back:" << port->errorText();
            if (notRestored)
                *notRestored << QString::fromStdString(original.get_local_map_name()) +
                                port->errorText();
        }
    }
    // Needed after success and after failure alike, since the platform's codes may have changed in
    // both cases.
    reloadMapList();
    return ok;
}

void GisMapPageBase::mapsNotRestored(int nodeId, const QStringList &maps)
{
    // Some maps keep a code of the refused move: the page shows the maps as the platform holds
    // them now, the node where it stands, and says which ones did not go back.
    closeMapNodeEditor();
    reloadMapList();
    m_pMapTree->reloadMaps();
    const ParlexLocalMap node = findMapById(nodeId);
    // findMapById gives an empty record for an unknown id, so the ids are compared before its code
    // is used. If the node is gone or the tree cannot select it, the first map is shown.
    if (node.get_id() != nodeId ||
        !m_pMapTree->selectMap(QString::fromStdString(node.get_local_map_code())))
        m_pMapTree->selectFirstMap();
    refreshParentMapCombo();
    updateMapPathLabel();
    toast(manageText("TK_MapCodesNotRestored") + maps.join(QStringLiteral(", ")), 3);
}

// ---- renaming -----------------------------------------------------------------------------

bool GisMapPageBase::checkMapNameToast(const QString &name)
{
    return checkMapName(name, this);
}

void GisMapPageBase::slotRenameMapClicked(int mapId, QString newName)
{
    if (m_pChangeWait->isBusy()) {
        m_pMapTree->reloadMaps(); // another change is on its way: the tree keeps the name
        return;
    }
    // The map the tree names, which need not be the one shown.
    GisPlatformPort *port = GisPlatformPort::instance();
    // The whole record is fetched from the platform, so the update sends its other fields back as
    // they are and changes the name alone.
    ParlexLocalMap renamed;
    if (!port->getMapById(mapId, renamed)) {
        toast(manageText("TK_SubMapNotFound"), 3);
        m_pMapTree->reloadMaps();
        return;
    }
    if (!checkMapNameToast(newName)) {
        m_pMapTree->reloadMaps(); // the tree shows the name it had
        return;
    }
    renamed.set_local_map_name(newName.toStdString());
    const WaitingState::Outcome outcome =
            m_pChangeWait->run([&] { return port->updateMap(renamed); });
    // Dropped has to be handled first and without touching any member, because the page may no
    // longer exist. The same holds in deleteMap.
    if (outcome == WaitingState::Dropped)
        return; // the page went meanwhile
    if (outcome == WaitingState::Failed) {
        toast(manageText("TK_ModifyFailed") + port->errorText(), 3);
        m_pMapTree->reloadMaps();
        return;
    }
    refreshParentMapCombo();
    updateMapPathLabel();
    toast(manageText("TK_ModifySuccess"), 1);
}

// ---- deleting -----------------------------------------------------------------------------

void GisMapPageBase::on_pushButtonDelete_clicked()
{
    // With a confirmer set the answer comes at once and the delete follows here. Otherwise the
    // dialog is only opened, and this method deletes nothing.
    if (m_fnConfirm) {
        if (confirm(manageText("TK_MapDeleteConfim")))
            slotConfirmDeleteMapMain();
        return;
    }
    m_pDeleteConfirm->showMessage(getTitle(), manageText("TK_MapDeleteConfim"), 1);
}

void GisMapPageBase::slotConfirmDeleteMapMain()
{
    if (m_vecMaps.empty()) {
        toast(manageText("TK_NoMapToDelete"), 3);
        return;
    }
    deleteMap(m_pMapTree->getOperatorMap(false).get_id(), false);
}

void GisMapPageBase::slotDelMapClicked(int mapId)
{
    deleteMap(mapId, true);
}

// fromView tells a delete asked for on the map view from one asked for with the page's button: it
// decides whose videos stop and whether a sub-map button has to be taken off the view.
void GisMapPageBase::deleteMap(int mapId, bool fromView)
{
    if (m_pChangeWait->isBusy())
        return; // one change at a time
    // Only a map without sub-maps can be deleted, so no map is left under a parent that is gone. A
    // branch has to be removed from its ends upwards.
    if (map_rules::hasSubMap(m_vecMaps, mapId)) {
        toast(manageText("TK_HaveSubMap"), 3);
        return;
    }
    // Read before the request, because the selection moves to the first map further down.
    const int shownId = m_pMapTree->getOperatorMap(true).get_id();
    GisPlatformPort *port = GisPlatformPort::instance();
    const WaitingState::Outcome outcome =
            m_pChangeWait->run([&] { return port->deleteMaps({mapId}); });
    if (outcome == WaitingState::Dropped)
        return; // the page went meanwhile
    if (outcome == WaitingState::Failed) {
        toast(manageText("TK_ImageDeleteFaile") + port->errorText(), 3);
        return;
    }
    // The platform took the cameras off the deleted map: so does the client's cache.
    QMap<int, ParlexChannel> onMap;
    // The cameras are found by their map id in the cache, so both this query and the one in
    // stopVideosOfMap have to run before the loop below sets that id to 0.
    ZrpClient::instance()->getChannelsOfMap(mapId, onMap);
    stopVideosOfMap(fromView ? mapId : shownId);
    for (auto it = onMap.cbegin(); it != onMap.cend(); ++it) {
        if (ParlexChannel *channel = ZrpClient::instance()->getChannelById(it.key())) {
            channel->set_map_id(0);
            channel->set_position(std::string());
            channel->set_point1(std::string());
            channel->set_point2(std::string());
        }
        // A pending change of such a camera still names the deleted map; the next save would try
        // to place it there. Its original goes too, or dropMapChanges would bring the old map id
        // back into the cache.
        m_mapChangedChannels.remove(it.key());
        m_mapOriginalChannels.remove(it.key());
    }
    // The same for a pending move of the deleted map's own button.
    m_mapMovedSubMaps.remove(mapId);
    reloadMapList();
    if (fromView)
        m_pMapView->removeSubMapItems({mapId});
    m_pMapTree->selectFirstMap();
    clearWhenNoMaps();
    // With no map left there is nothing to delete or set up. The Delete button comes back in
    // uploadStateChanged when a picture map is added.
    if (m_vecMaps.empty()) {
        m_pButtonDelete->hide();
        m_pButtonSetting->hide();
    }
    refreshParentMapCombo();
    toast(manageText("TK_DeleteSuccess"), 1);
}

// Works from the map ids in the client's cache, so it has to be called while the cameras still
// count as on the map. All windows are tried, as several can play cameras of the same map.
void GisMapPageBase::stopVideosOfMap(int mapId)
{
    QMap<int, ParlexChannel> channels;
    ZrpClient::instance()->getChannelsOfMap(mapId, channels);
    for (int winId = 1; winId <= 6; ++winId) {
        if (!channels.contains(m_pFactory->getChannelIdByWinId(winId)))
            continue;
        PlayCtrlParam param;
        param.winId = winId;
        m_pFactory->slot_stopVideo(param);
    }
}

void GisMapPageBase::clearWhenNoMaps()
{
    if (!m_vecMaps.empty())
        return;
    // Emptied so that later device changes and button moves no longer find entries of a map that
    // is gone.
    m_mapSubMaps.clear();
    m_mapChannels.clear();
    m_pMapView->setMapInfo(QString(), {}, {}, true);
    showEmptyState(true);
    m_pLabelMapName->clear();
    m_pButtonAddGisMapNode->hide();
}

// ---- moving sub-map buttons ---------------------------------------------------------------

void GisMapPageBase::slotMapInfoChanged(int mapId, QPointF pos)
{
    qDebug() << "slotMapInfoChanged " << mapId << pos;
    // The latest position wins: a button dragged to (10, 10) and then to (40, 25) leaves one
    // pending entry, and saveMapChanges sends only (40, 25).
    auto moved = m_mapMovedSubMaps.find(mapId);
    if (moved != m_mapMovedSubMaps.end()) {
        moved->set_local_map_postion_x(pos.x());
        moved->set_local_map_position_y(pos.y());
        return;
    }
    // An id that is not among the sub-maps of the shown map is ignored.
    auto sub = m_mapSubMaps.find(mapId);
    if (sub == m_mapSubMaps.end())
        return;
    sub->set_local_map_postion_x(pos.x());
    sub->set_local_map_position_y(pos.y());
    // The copy is taken after the position was set, so the pending entry starts with the new
    // place.
    m_mapMovedSubMaps.insert(mapId, *sub);
}
