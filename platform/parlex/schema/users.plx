# Users, roles, privileges and organizations.

record ParlexUser
  int id  # user id; 1 is protected
  string user_name  # transformed form (ZRP_TransEncrypt)
  string user_pwd secret  # transformed form
  string user_note
  int group_id  # the user's own organization
  int role_id
  int level_id = 1

record ParlexRole
  int id  # 1 and 2 protected
  string role_name  # may be a TK_ key; "TK_Guardian" = protected
  string role_note
  int group_id
  int create_user_id

record ParlexMenuPrivilege
  int id  # function id
  string menu_privilege_name  # TK_ key
  string menu_privilege_note  # TK_ key
  int menu_privilege_order
  int menu_privilege_type  # 1 common, 2 permitted, 3 never on the all-features page
  string code  # decimal id of linked menu cells

record ParlexUserMenuPrivilege
  int user_id
  int menu_privilege_id
  int menu_privilege_order  # renumbered from 1
  int menu_privilege_type  # 1 or 3
  ParlexMenuPrivilege menu_privilege : get=getMenuPrivilege set=setMenuPrivilege

record ParlexChannelPrivilege
  int id  # privilege id
  string name  # TK_ key
  int type  # 1, 2

# Organization record.
record ParlexGroup
  int id  # 1 = root; -9999 marks a new record of the editor; never real below 1
  string group_name  # may be a TK_ key
  string group_code  # 3 digits per level, root "001"
  int group_parent_id  # the root is its own parent
  string group_address
  string group_contact_name
  string group_contact_phone
  string note

# Name under which organizations travel through signals.
typedef ParlexOrga = ParlexGroup

# ---- organizations ----

# A person library a user or role may use, with the allowed operations.
struct ST_MSGPersonGroupIDInfo
  int person_group_id  # -99999 when the temporary library is unknown
  int privilege_mask  # plate libraries always 15

request ParlexGetOrgaRequestMessage
  int user_id : set=setUserID get=getUserID

response ParlexGetOrgaResponseMessage
  vector<ParlexGroup> orgas : get=getOrga set=setOrga add=addOrga

request ParlexAddOrgaRequestMessage
  ParlexGroup orga : set=setOrga get=getOrga

response ParlexAddOrgaResponseMessage
  int id : get=getID set=setID  # negative = refused
  string group_code : get=getGroupCode set=setGroupCode  # code of the new organization

request ParlexModifyOrgaRequestMessage : ParlexAddOrgaRequestMessage

response ParlexModifyOrgaResponseMessage

request ParlexDelOrgaRequestMessage : ParlexDelRequestMessage

response ParlexDelOrgaResponseMessage

# ---- users ----

request ParlexGetUserRequestMessage with PagedRequest
  int user_id : set=setUserID get=getUserID  # logged-in user id
  int query_flag = 0  # 0 lookup (login, by role), 1 paged listing
  int organization_id
  int role_id
  int fetch_user_id  # user to fetch

response ParlexGetUserResponseMessage with PagedResponse
  vector<ParlexUser> users : get=getUser set=setUser add=addUser
  map<int,vector<ParlexUserMenuPrivilege>> menu_privileges : keyget=getMenuPrivilege keyset=setMenuPrivilege keyadd=addMenuPrivilege  # by user id
  map<int,vector<ParlexChannelPrivilege>> channel_privileges : keyget=getChannelPrivilege keyset=setChannelPrivilege keyadd=addChannelPrivilege  # by menu privilege id

request ParlexAddUserRequestMessage
  ParlexUser user : set=setUser get=getUser
  vector<int> menu_privilege_ids : set=setMenuPrivilegeIDList get=getMenuPrivilegeIDList add=addMenuPrivilegeID
  vector<ParlexUserMenuPrivilege> user_menu_privileges : set=setUserMenuPrivilegeList get=getUserMenuPrivilegeList add=addUserMenuPrivilege
  vector<ST_MSGPersonGroupIDInfo> person_groups : set=setPersonGroupList get=getPersonGroupList
  map<int,vector<int>> channel_privilege_ids : keyadd=addChannelPrivilegeID keyget=getChannelPrivilegeID keyset=setChannelPrivilegeID  # by channel id: channel privilege kinds
  cpp void removeChannelPrivilegeByID(int channelId) { channel_privilege_ids.erase(channelId); }

response ParlexAddUserResponseMessage
  int id : get=getID set=setID  # negative = refusal code

# Same fields as the add request; the client fills it from one.
request ParlexModifyUserRequestMessage
  ParlexUser user : set=setUser get=getUser
  vector<int> menu_privilege_ids : set=setMenuPrivilegeIDList get=getMenuPrivilegeIDList add=addMenuPrivilegeID
  vector<ParlexUserMenuPrivilege> user_menu_privileges : set=setUserMenuPrivilegeList get=getUserMenuPrivilegeList add=addUserMenuPrivilege
  vector<ST_MSGPersonGroupIDInfo> person_groups : set=setPersonGroupList get=getPersonGroupList
  map<int,vector<int>> channel_privilege_ids : keyadd=addChannelPrivilegeID keyget=getChannelPrivilegeID keyset=setChannelPrivilegeID  # by channel id: channel privilege kinds
  cpp void removeChannelPrivilegeByID(int channelId) { channel_privilege_ids.erase(channelId); }

response ParlexModifyUserResponseMessage

request ParlexDelUserRequestMessage : ParlexDelRequestMessage

response ParlexDelUserResponseMessage

request ParlexModifyUserPasswordRequestMessage
  int user_id : set=setUserID get=getUserID
  string pwd secret : set=setPwd get=getPwd  # transformed new password
  string old_pwd secret : set=setOldPwd get=getOldPwd  # transformed current password

response ParlexModifyUserPasswordResponseMessage

request ParlexSetUserMenuOrderRequestMessage
  int user_id : set=setUserID get=getUserID
  vector<ParlexUserMenuPrivilege> user_menu_list : set=setUserMenuList get=getUserMenuList add=addUserMenu

response ParlexSetUserMenuOrderResponseMessage

# ---- roles ----

request ParlexGetRoleRequestMessage with PagedRequest
  int user_id : set=setUserID get=getUserID
  int role_id
  int organization_id  # roles filed under this organization (0 = any)

response ParlexGetRoleResponseMessage with PagedResponse
  vector<ParlexRole> roles : get=getRole set=setRole add=addRole
  map<int,vector<ParlexMenuPrivilege>> menu_privileges : keyget=getMenuPrivilege keyset=setMenuPrivilege keyadd=addMenuPrivilege  # by role id

request ParlexGetRolesByUserRequestMessage
  int user_id : set=setUserID get=getUserID  # logged-in user, or 1 for the guardian lookup

response ParlexGetRolesByUserResponseMessage
  vector<ParlexRole> roles : get=getRole set=setRole add=addRole

request ParlexAddRoleRequestMessage
  ParlexRole role : set=setRole get=getRole
  vector<int> menu_privilege_ids : set=setMenuPrivilegeIDList get=getMenuPrivilegeIDList add=addMenuPrivilegeID
  vector<ST_MSGPersonGroupIDInfo> person_groups : set=setPersonGroupList get=getPersonGroupList
  map<int,vector<int>> channel_privilege_ids : keyadd=addChannelPrivilegeID keyget=getChannelPrivilegeID keyset=setChannelPrivilegeID  # by channel id: channel privilege kinds
  cpp void addPersonGroup(int groupId) { ST_MSGPersonGroupIDInfo g; g.person_group_id = groupId; person_groups.push_back(g); }
  cpp void removeChannelPrivilegeByID(int channelId) { channel_privilege_ids.erase(channelId); }

response ParlexAddRoleResponseMessage
  int id : get=getID set=setID  # negative = refusal code

# Same fields as the add request; the client fills it from one.
request ParlexModifyRoleRequestMessage
  ParlexRole role : set=setRole get=getRole
  vector<int> menu_privilege_ids : set=setMenuPrivilegeIDList get=getMenuPrivilegeIDList add=addMenuPrivilegeID
  vector<ST_MSGPersonGroupIDInfo> person_groups : set=setPersonGroupList get=getPersonGroupList
  map<int,vector<int>> channel_privilege_ids : keyadd=addChannelPrivilegeID keyget=getChannelPrivilegeID keyset=setChannelPrivilegeID  # by channel id: channel privilege kinds
  cpp void addPersonGroup(int groupId) { ST_MSGPersonGroupIDInfo g; g.person_group_id = groupId; person_groups.push_back(g); }
  cpp void removeChannelPrivilegeByID(int channelId) { channel_privilege_ids.erase(channelId); }

response ParlexModifyRoleResponseMessage

request ParlexDelRoleRequestMessage : ParlexDelRequestMessage

response ParlexDelRoleResponseMessage

# Notification: the platform ended this user's session.
notify ParlexUserLogoutNotifyMessage
  int user_id
  string user_name
  int reason
