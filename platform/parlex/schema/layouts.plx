record ParlexLayout
  int id  # int
  int layout_division_model  # int (split mode)
  string layout_name  # 8-bit string
  string layout_note  # 8-bit string
  int polling_time  # int
  int user_id  # int

request ParlexAddLayoutRequestMessage
  ParlexChannel channel : set=addChannel  # (channel id int, window id int)
  ParlexLayout layout : set=setLayout  # ParlexLayout; held

response ParlexAddLayoutResponseMessage
  int id  # int; new layout id; negative = failure code

request ParlexDelLayoutRequestMessage : ParlexDelRequestMessage

# no member named by these Parts
response ParlexDelLayoutResponseMessage

# class named by these Parts; no member named there
request ParlexGetLayoutRequestMessage
  int user_id  # int (set directly)

response ParlexGetLayoutResponseMessage
  int channel_list_entry_channel_id  # int
  int channel_list_entry_layout_id  # int
  int channel_list_entry_text  # TODO-TYPE ?
  int channel_list_entry_window_id  # int
  ParlexChannel channel : get=getChannel  # (layout id, out list of entries: channel id, window id, channel uid 8-bit text)
  vector<ParlexLayout> layout_list  # vector<ParlexLayout>

request ParlexModifyLayoutRequestMessage : ParlexAddLayoutRequestMessage
  int division_model  # int
  int layout_id  # int
  string name  # std::string
  string note  # std::string
  int polling_time  # int

# no member named by these Parts
response ParlexModifyLayoutResponseMessage

