record ParlexLocalMap
  int id  # int
  string local_map_url  # text; local file of the map picture
  string local_map_code  # text: parent code + 3 digits; "001" = first map / GIS world
  int local_map_height  # int (picture height before scaling)
  string local_map_name  # text, 0-20 chars, no space or special char
  string local_map_note  # text ("add"/"update" while the node page is open; "this is gis map" for the world map; else empty)
  double local_map_position_y  # double (latitude, or sub-map button y)
  double local_map_postion_x  # double (GIS: longitude of stored view centre; picture: sub-map button x, origin at picture centre)
  int local_map_type  # int (1 GIS map or GIS node, 2 picture map)
  int local_map_width  # int (picture width before scaling)
  int local_map_zoomlevel  # int (4 for a new world map)
  int parent_map_id  # int (1 for the first map; -99999 while the node page is open)

# one ParlexLocalMap; the answer gives the new id
request ParlexAddMapRequestMessage
  ParlexLocalMap map : set=setMap  # ParlexLocalMap

response ParlexAddMapResponseMessage
  int id  # int (sign not checked)

request ParlexDelMapRequestMessage : ParlexDelRequestMessage

response ParlexDelMapResponseMessage

# no fields named; the answer (map list) replaces the map manager's cache
request ParlexGetMapRequestMessage

response ParlexGetMapResponseMessage
  vector<ParlexLocalMap> map_list  # vector of ParlexLocalMap

# one ParlexLocalMap
request ParlexModifyMapRequestMessage : ParlexAddMapRequestMessage

response ParlexModifyMapResponseMessage

