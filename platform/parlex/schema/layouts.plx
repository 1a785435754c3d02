record ParlexLayout
  int id  # int
  int layout_division_model  # int (split mode)
  string layout_name  # 8-bit string
  string layout_note  # 8-bit string
  int polling_time  # int
  int user_id  # int

# One window of a layout: which channel plays in which window.
struct ParlexLayoutChannel
  int layout_id
  int channel_id
  int window_id
  string channel_uid

request ParlexAddLayoutRequestMessage
  vector<ParlexLayoutChannel> channels : get=getChannels set=setChannels
  cpp void addChannel(int channelId, int windowId) { ParlexLayoutChannel c; c.channel_id = channelId; c.window_id = windowId; channels.push_back(c); }
  ParlexLayout layout : set=setLayout  # ParlexLayout; held

response ParlexAddLayoutResponseMessage
  int id  # int; new layout id; negative = failure code

request ParlexDelLayoutRequestMessage : ParlexDelRequestMessage

response ParlexDelLayoutResponseMessage

# no member named there
request ParlexGetLayoutRequestMessage
  int user_id  # int (set directly)



response ParlexGetLayoutResponseMessage
  vector<ParlexLayout> layout_list : get=getLayout add=addLayout
  map<int,vector<ParlexLayoutChannel>> channels : keyget=getChannel keyset=setChannel keyadd=addChannel  # by layout id

request ParlexModifyLayoutRequestMessage : ParlexAddLayoutRequestMessage
  int division_model  # int
  int layout_id  # int
  string name  # std::string
  string note  # std::string
  int polling_time  # int

response ParlexModifyLayoutResponseMessage

